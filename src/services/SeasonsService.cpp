/*
 * Fetches a season's discs through a TitlesService call and keeps the last list in _discs. The
 * list is stored before the event goes out, so a listener that reads discs() sees the new rows.
 */
#include "services/SeasonsService.h"

#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/EventDispatcher.h"
#include "webapis/services/TitlesService.h"

namespace {

// Passed as the page size, with a start index of 0; discs past the 25th are not asked for.
constexpr int MostDiscs = 25;

} // namespace

SeasonsService::SeasonsService(EventDispatcher &bus, RequestCanceller &canceller)
    : ListServiceBase(bus, canceller, SystemErrorEvent::SEASONS_ERROR)
{
}

SeasonsService::~SeasonsService() = default;

void SeasonsService::getTitleDetailsById(const QString &seasonUrl, const QString &expansions)
{
    apiObject<TitlesService>(_service, NetflixResultEvent::TITLE_RESULT,
                             [this](const TitlesService &, const QVariant &result) {
                                 _discs = toResults<CatalogItemVO>(result);
                                 bus().dispatchEvent(SetDataEvent(SetDataEvent::SET_SEASONS_COMPLETE, nullptr, _discs));
                             })
            .getTitleExpansionByNetflixId(seasonUrl, CatalogItemVO::EXPAND_DISCS, 0, MostDiscs, expansions);
}

// _discs is left as it was, so discs() still gives the last successful answer.
void SeasonsService::failing(const NetflixFaultEvent &)
{
    bus().dispatchEvent(SetDataEvent(SetDataEvent::SET_SEASONS_FAILED));
}
