/*
 * Fetches the discs at home and the shipped, watched and returned lists with GET requests and
 * turns the answers into typed item lists. A get method packs its arguments into a parameter
 * record and passes it to its service method, which picks the address and the call type and goes
 * on to handleServiceLoading. There the call before is cancelled, and the subscriber record and
 * the address are checked before anything is loaded. The answer returns through the base class to
 * formatAndDispatch, where the call type decides how the entries are read. The subscriber record
 * has to be stored before a list is asked for.
 */
#include "webapis/services/RentalHistoryService.h"

#include "webapis/params/RentalHistoryParams.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <pugixml.hpp>

using namespace Qt::StringLiterals;

std::shared_ptr<ParamsBase> RentalHistoryService::makeParams(const QDateTime &updatedMin, int startIndex,
                                                             int maxResults, const QString &expansions)
{
    // No call type is set here: determineParams keeps it, and the base handleServiceLoading writes
    // it into a record that has none.
    auto params = std::make_shared<RentalHistoryParams>();
    params->updatedMin = updatedMin;
    params->setStartIndex(startIndex);
    params->setMaxResults(maxResults);
    params->setExpansions(expansions);
    return params;
}

void RentalHistoryService::getAtHomeItems(const QDateTime &updatedMin, int startIndex, int maxResults,
                                          const QString &expansions)
{
    atHomeService(makeParams(updatedMin, startIndex, maxResults, expansions));
}

void RentalHistoryService::getShippedItems(const QDateTime &updatedMin, int startIndex, int maxResults,
                                           const QString &expansions)
{
    shippedService(makeParams(updatedMin, startIndex, maxResults, expansions));
}

void RentalHistoryService::getWatchedItems(const QDateTime &updatedMin, int startIndex, int maxResults,
                                           const QString &expansions)
{
    watchedService(makeParams(updatedMin, startIndex, maxResults, expansions));
}

void RentalHistoryService::getReturnedItems(const QDateTime &updatedMin, int startIndex, int maxResults,
                                            const QString &expansions)
{
    returnedService(makeParams(updatedMin, startIndex, maxResults, expansions));
}

QString RentalHistoryService::historyAddress(const QString &part) const
{
    // Joins with one slash, so the link is expected to end without one. The empty address for a
    // missing subscriber is not loaded, since checkForUser fails first.
    const std::shared_ptr<NetflixUser> subscriber = user();
    return subscriber ? subscriber->rentalHistoryLink + u'/' + part : QString();
}

void RentalHistoryService::atHomeService(std::shared_ptr<ParamsBase> params)
{
    // The at-home list has a link of its own in the subscriber record, so no path part is added.
    const std::shared_ptr<NetflixUser> subscriber = user();
    handleServiceLoading(subscriber ? subscriber->atHomeLink : QString(),
                         determineParams(std::move(params), AT_HOME_SERVICE));
}

void RentalHistoryService::shippedService(std::shared_ptr<ParamsBase> params)
{
    handleServiceLoading(historyAddress(SHIPPED_URL_PART), determineParams(std::move(params), SHIPPED_SERVICE));
}

void RentalHistoryService::watchedService(std::shared_ptr<ParamsBase> params)
{
    handleServiceLoading(historyAddress(WATCHED_URL_PART), determineParams(std::move(params), WATCHED_SERVICE));
}

void RentalHistoryService::returnedService(std::shared_ptr<ParamsBase> params)
{
    handleServiceLoading(historyAddress(RETURNED_URL_PART), determineParams(std::move(params), RETURNED_SERVICE));
}

void RentalHistoryService::send(std::shared_ptr<ParamsBase> params)
{
    // Sets type() from the record, so it has to come before the comparisons. The pointer is copied
    // here because a branch below moves it; with another type nothing is sent.
    ServiceBase::send(params);
    if (type() == AT_HOME_SERVICE)
        atHomeService(std::move(params));
    else if (type() == SHIPPED_SERVICE)
        shippedService(std::move(params));
    else if (type() == WATCHED_SERVICE)
        watchedService(std::move(params));
    else if (type() == RETURNED_SERVICE)
        returnedService(std::move(params));
}

void RentalHistoryService::handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params)
{
    // Comes first so that the call before is cancelled even when a check below ends this one with
    // a fault.
    ServiceBase::handleServiceLoading(address, params);
    if (!checkForUser())
        return;
    // The subscriber's links come from an answer.
    if (!checkForApiOrigin(address))
        return;
    // The empty handler makes createLoader use serviceCompleteHandler, which leads to
    // formatAndDispatch.
    createLoader(address, params, {}, GET_REQUEST_METHOD);
}

void RentalHistoryService::formatAndDispatch(const Answer &answer)
{
    // Reads the paging numbers before the result event goes out, so a listener finds those of this
    // answer.
    ServiceBase::formatAndDispatch(answer);
    const pugi::xml_node root = answer->document_element();
    QVariant result;
    if (type() == AT_HOME_SERVICE)
        result = QVariant::fromValue(NetflixXMLUtilV2::handleEntries<AtHomeItemVO>(answer, root, "at_home_item"));
    else if (type() == SHIPPED_SERVICE || type() == WATCHED_SERVICE || type() == RETURNED_SERVICE)
        result = QVariant::fromValue(NetflixXMLUtilV2::handleEntries<RentalHistoryItemVO>(answer, root, "rental_history_item"));
    else
        return;
    setLastNetflixResult(result);
    dispatchResult(result, type(), answer);
}
