/*
 * Unpacks the title held in the event's term and passes it to the title service; a term of another
 * type goes on as a null pointer.
 */
#include "controllers/title/GetTitleStateCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "services/TitleService.h"
#include "webapis/vo/CatalogItemVO.h"

GetTitleStateCommand::GetTitleStateCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<TitleService>())
{
}

void GetTitleStateCommand::execute()
{
    _service.getTitleState(_event.term().value<std::shared_ptr<CatalogItemVO>>());
}
