/*
 * Requests a single title by the text in the event's term, adding the ratings expansion in front
 * of the general expansions from the settings, separated by a comma.
 */
#include "controllers/title/GetTitleByIdCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/TitleService.h"
#include "webapis/vo/CatalogItemVO.h"

GetTitleByIdCommand::GetTitleByIdCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<TitleService>()), _settings(injector.get<UserModel>())
{
}

void GetTitleByIdCommand::execute()
{
    _service.getTitleById(_event.term().toString(),
                          CatalogItemVO::EXPAND_RATINGS_ITEM + u',' + _settings.getExpansions());
}
