/*
 * Builds a title search from the event's term and start index and the user's settings. The three
 * format settings decide both the filter list and the version asked for.
 */
#include "controllers/search/GetCatalogSearchDataCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/CatalogSearchService.h"
#include "webapis/services/ServiceBase.h"
#include "webapis/vo/CatalogItemVO.h"

#include <QStringList>

using namespace Qt::StringLiterals;

GetCatalogSearchDataCommand::GetCatalogSearchDataCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<CatalogSearchService>()), _userModel(injector.get<UserModel>())
{
}

void GetCatalogSearchDataCommand::execute()
{
    const bool instant = _userModel.includeInstant();
    const bool dvd = _userModel.includeDvd();
    const bool bluray = _userModel.includeBluray();
    const QString base = ServiceBase::NETFLIX_BASE_URL() + u"categories/title_formats/"_s;
    QStringList formats;
    // Instant and Blu-ray without DVD gives two addresses joined by a comma, with version 2.0.
    if (instant)
        formats << base + u"instant"_s;
    if (dvd)
        formats << base + u"DVD"_s;
    if (bluray)
        formats << base + u"Blu-ray"_s;
    // Every format wanted: the version-1 answer.
    const QString version = instant && dvd && bluray ? u"1.0"_s : u"2.0"_s;
    // With every format on, the full list is still sent beside version 1.0; with none on, the
    // filter is an empty string and the version 2.0.
    _service.getCatalogSearchItems(_event.startIndex(), _userModel.requestCount(),
                                   CatalogItemVO::EXPAND_TITLE + u',' + _userModel.getListExpansions(),
                                   _event.term().toString(), version, formats.join(u','));
}
