/*
 * Loads the subscriber record and the lists that hang off it, and turns the XML answers into value
 * objects. A getter fills a UserParams and passes it to its service method, which picks the
 * address and gives determineParams() the service name; handleServiceLoading() then runs the
 * checks and creates a GET loader. formatAndDispatch() picks the parser for an answer by type().
 * Recommendations, title states and feeds take their addresses from links in the stored user, so
 * the user info request has to succeed before they can be loaded.
 */
#include "webapis/services/UserService.h"

#include "webapis/events/UsersResultEvent.h"
#include "webapis/params/UserParams.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <QHash>

#include <pugixml.hpp>

using namespace Qt::StringLiterals;

QString UserService::USERS_URL()
{
    return NETFLIX_BASE_URL() + u"users"_s;
}

void UserService::getRecommendedTitles(int startIndex, int maxResults, const QString &expansions)
{
    auto params = std::make_shared<UserParams>();
    params->setStartIndex(startIndex);
    params->setMaxResults(maxResults);
    params->setExpansions(expansions);
    recommendationService(params);
}

void UserService::getUserInfo()
{
    // A fresh record: the call carries only the defaults, not the titles of an earlier call.
    userInfoService(std::make_shared<UserParams>());
}

void UserService::getTitlesStates(const QList<TitleRef> &titles)
{
    auto params = std::make_shared<UserParams>();
    params->titleRefs = titles;
    // One page must hold every asked title, or the rows past it would get no state.
    params->setMaxResults(int(titles.size()));
    titleStatesService(params);
}

void UserService::getUserFeeds()
{
    userFeedsService(std::make_shared<UserParams>());
}

// The pointer to member lets one lookup serve every per-user list. The local shared pointer keeps
// the record alive while the link is copied out; with no subscriber the result is a null string.
QString UserService::userLink(QString NetflixUser::*link) const
{
    const std::shared_ptr<NetflixUser> subscriber = user();
    return subscriber ? (*subscriber).*link : QString();
}

void UserService::recommendationService(std::shared_ptr<ParamsBase> params)
{
    handleServiceLoading(userLink(&NetflixUser::recommendationsLink),
                         determineParams(std::move(params), RECOMMENDATION_SERVICE));
}

// Builds its address from the user id instead of a link, because this is the request that brings
// the links.
void UserService::userInfoService(std::shared_ptr<ParamsBase> params)
{
    handleServiceLoading(USERS_URL() + u'/' + userId(), determineParams(std::move(params), USER_INFO_SERVICE));
}

void UserService::titleStatesService(std::shared_ptr<ParamsBase> params)
{
    handleServiceLoading(userLink(&NetflixUser::titleStatesLink),
                         determineParams(std::move(params), TITLES_STATES_SERVICE));
}

void UserService::userFeedsService(std::shared_ptr<ParamsBase> params)
{
    handleServiceLoading(userLink(&NetflixUser::feedsLink), determineParams(std::move(params), USER_FEEDS_SERVICE));
}

// Runs the request again for whichever service type() names; with another type, nothing follows
// the base call. The base gets a copy of the pointer first, since the branches below move it away.
void UserService::send(std::shared_ptr<ParamsBase> params)
{
    ServiceBase::send(params);
    if (type() == RECOMMENDATION_SERVICE)
        recommendationService(std::move(params));
    else if (type() == USER_INFO_SERVICE)
        userInfoService(std::move(params));
    else if (type() == TITLES_STATES_SERVICE)
        titleStatesService(std::move(params));
    else if (type() == USER_FEEDS_SERVICE)
        userFeedsService(std::move(params));
}

void UserService::handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params)
{
    ServiceBase::handleServiceLoading(address, params);
    // User info is exempt from the user check because its answer is what creates the user record.
    if (type() != USER_INFO_SERVICE && !checkForUser())
        return;
    // The per-user links come from an answer: they must not take our signature elsewhere.
    if (!checkForApiOrigin(address))
        return;
    createLoader(address, params, {}, GET_REQUEST_METHOD);
}

void UserService::formatAndDispatch(const Answer &answer)
{
    // dispatchUser() makes the base call itself and sends its own event type, so this branch has
    // to return before the shared steps below, or the base step would run twice for one answer.
    if (type() == USER_INFO_SERVICE) {
        dispatchUser(answer);
        return;
    }
    ServiceBase::formatAndDispatch(answer);
    const pugi::xml_node root = answer->document_element();
    QVariant result;
    if (type() == RECOMMENDATION_SERVICE) {
        result = QVariant::fromValue(NetflixXMLUtilV2::handleEntries<CatalogItemVO>(answer, root, "recommendation"));
    } else if (type() == TITLES_STATES_SERVICE) {
        result = titleStates(answer);
    } else if (type() == USER_FEEDS_SERVICE) {
        QList<std::shared_ptr<LinkItemVO>> links;
        NetflixXMLUtilV2::forEachElement(root, NetflixXMLUtilV2::LINK, [&links](const pugi::xml_node &link) {
            links.append(NetflixXMLUtilV2::handleLink(link));
        });
        result = QVariant::fromValue(links);
    } else {
        // An unknown type leaves the last result as it was and dispatches nothing.
        return;
    }
    setLastNetflixResult(result);
    dispatchResult(result, type(), answer);
}

QVariant UserService::titleStates(const Answer &answer) const
{
    // Each state names its title in its own link; placed by that name, a state lands on its own
    // title whatever the order of the answer, and a title the answer left out gets an empty one.
    QHash<QString, std::shared_ptr<TitleStateVO>> byTitle;
    NetflixXMLUtilV2::forEachElement(answer->document_element(), "title_state", [&byTitle](const pugi::xml_node &node) {
        std::shared_ptr<TitleStateVO> state = NetflixXMLUtilV2::handleTitleState(node);
        // States without a link are dropped, so the empty key never exists; when a title is
        // repeated, its first state wins.
        if (!state->url.isEmpty() && !byTitle.contains(state->url))
            byTitle.insert(state->url, std::move(state));
    });
    QList<std::shared_ptr<TitleStateVO>> states;
    // Asked for A, B, C and answered with C, A, this gives A's state, an empty one, then C's. A
    // title asked for twice gets the same shared record in both places, so a change to one shows
    // in the other. If the request holds no UserParams, the list is empty.
    const auto *params = dynamic_cast<const UserParams *>(request.get());
    if (params) {
        for (const TitleRef &ref : params->titleRefs) {
            const std::shared_ptr<TitleStateVO> found = byTitle.value(titleRefUrl(ref));
            states.append(found ? found : std::make_shared<TitleStateVO>());
        }
    }
    return QVariant::fromValue(states);
}

void UserService::dispatchUser(const Answer &answer)
{
    ServiceBase::formatAndDispatch(answer);
    const pugi::xml_node root = answer->document_element();
    const ApiVocabulary &words = NetflixXMLUtilV2::vocabulary();
    const auto text = [&root](const char *name) { return NetflixXMLUtilV2::handleStringNode(root.child(name)); };
    // Only the exact lower-case text "true" sets a flag; "True" or "1" reads as false.
    const auto flag = [&text](const char *name) { return text(name) == u"true"; };

    auto subscriber = std::make_shared<NetflixUser>();
    subscriber->userId = text("user_id");
    subscriber->firstName = text("first_name");
    subscriber->lastName = text("last_name");
    subscriber->nickName = text("nickname");
    subscriber->canInstantWatch = flag("can_instant_watch");
    subscriber->isAccountOwner = flag("is_account_owner");
    subscriber->canInstantWatchOnDevice = flag("can_instant_watch_on_device");
    subscriber->accountMaxNumberOfDiscs = NetflixXMLUtilV2::handleInt(root.child("account_max_number_of_discs"));

    // Whole schemes only: the same preferences stand again under the second category base.
    NetflixXMLUtilV2::forEachElement(root, NetflixXMLUtilV2::CATEGORY, [&](const pugi::xml_node &node) {
        const std::shared_ptr<CategoryItemVO> category = NetflixXMLUtilV2::handleCategory(node);
        if (category->scheme == words.TITLE_FORMAT_SCHEMA) {
            subscriber->preferredFormats.append(category->label);
            if (category->label == NetflixXMLUtilV2::TITLE_FORMAT_BLURAY)
                subscriber->canBlurayWatch = true;
            else if (category->label == NetflixXMLUtilV2::TITLE_FORMAT_DVD)
                subscriber->canDvdWatch = true;
        } else if (category->scheme == words.MATURITY_LEVEL_SCHEMA) {
            // A single value is kept: with several maturity categories, the last one read stands.
            subscriber->maxMaturityLevel = category->label;
        } else if (category->scheme == words.LANGUAGES_SCHEMA) {
            // The list is created with its first language, so a subscriber without language
            // categories keeps it unset instead of empty.
            if (!subscriber->preferredLanguages)
                subscriber->preferredLanguages = QStringList();
            subscriber->preferredLanguages->append(category->label);
        }
    });
    // Has to follow the category walk, which may have set both flags. With 0 discs and a Blu-ray
    // preference, canBlurayWatch ends up false while preferredFormats still lists the label.
    if (subscriber->accountMaxNumberOfDiscs == 0) {
        subscriber->canBlurayWatch = false;
        subscriber->canDvdWatch = false;
    }

    // Pairs each link relation with the record field that receives its address; a further link
    // needs only a row here and a field in NetflixUser.
    const std::pair<const QString *, QString NetflixUser::*> links[] = {
        {&words.QUEUES_SCHEMA, &NetflixUser::queuesLink},
        {&words.RENTAL_HISTORY_SCHEMA, &NetflixUser::rentalHistoryLink},
        {&words.RECOMMENDATIONS_SCHEMA, &NetflixUser::recommendationsLink},
        {&words.TITLE_STATES_SCHEMA, &NetflixUser::titleStatesLink},
        {&words.RATINGS_SCHEMA, &NetflixUser::ratingsLink},
        {&words.REVIEWS_SCHEMA, &NetflixUser::reviewsLink},
        {&words.AT_HOME_SCHEMA, &NetflixUser::atHomeLink},
        {&words.FEEDS_SCHEMA, &NetflixUser::feedsLink},
    };
    NetflixXMLUtilV2::forEachElement(root, NetflixXMLUtilV2::LINK, [&](const pugi::xml_node &node) {
        const QString rel = QString::fromUtf8(node.attribute("rel").value());
        for (const auto &[relation, field] : links) {
            // Relations must match in full, and links with a relation outside the table are
            // ignored. The break ends only the table search, so a later link with the same
            // relation overwrites the earlier address.
            if (rel == *relation) {
                (*subscriber).*field = QString::fromUtf8(node.attribute("href").value());
                break;
            }
        }
    });

    setLastNetflixResult(QVariant::fromValue(subscriber));
    // The store persists the record at once while autoSaveAuthorization is on.
    setUser(subscriber);
    // Sent last, so that a listener can ask for a per-user list at once: userLink() already finds
    // the new record's links.
    dispatchEvent(UsersResultEvent(UsersResultEvent::USER_RESULT, subscriber));
}
