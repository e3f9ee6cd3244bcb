/*
 * Fetches one page of titles for a category node through one of two service calls. A node with a
 * genre is asked for by category, with a format filter built from the settings; a node without
 * one, or a null node, goes to the advanced search, which is passed no filter.
 */
#include "controllers/browse/GetTitlesByGenreCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "models/vos/CategoryVO.h"
#include "services/BrowseCategoryService.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int MaxPageSize = 50;

// Joins one term per included format with "or": instant and Blu-ray alone give "Instant/Available
// eq true or BluRay/Available eq true". With no format included the result is empty.
QString formatFilter(const UserModel &settings)
{
    QStringList terms;
    if (settings.includeInstant())
        terms << u"Instant/Available eq true"_s;
    if (settings.includeDvd())
        terms << u"Dvd/Available eq true"_s;
    if (settings.includeBluray())
        terms << u"BluRay/Available eq true"_s;
    return terms.join(u" or "_s);
}

} // namespace

GetTitlesByGenreCommand::GetTitlesByGenreCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<BrowseCategoryService>()), _userModel(injector.get<UserModel>())
{
}

void GetTitlesByGenreCommand::execute()
{
    // A term of another type gives a null pointer, which takes the else branch below.
    const auto node = _event.term().value<std::shared_ptr<CategoryVO>>();
    // A setting of 100 asks for 50 titles; one of 20 stays 20.
    const int pageSize = std::min(_userModel.requestCount(), MaxPageSize);
    const QString expansions = _userModel.getExpansions();
    // The node's own filter stays on the node: a genre page is narrowed by the formats alone.
    if (node && !node->genre.isEmpty())
        _service.getTitlesByCategory(node, _event.startIndex(), pageSize, expansions, formatFilter(_userModel));
    else
        _service.getTitlesByAdvancedSearch(node, _event.startIndex(), pageSize, expansions);
}
