/*
 * Requests similar titles for the text in the event's term. No start index is passed; the
 * page-size setting alone goes along as a count.
 */
#include "controllers/title/GetSimilarTitlesCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "services/TitleService.h"

GetSimilarTitlesCommand::GetSimilarTitlesCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<TitleService>()), _settings(injector.get<UserModel>())
{
}

void GetSimilarTitlesCommand::execute()
{
    _service.getSimilars(_event.term().toString(), _settings.requestCount(), _settings.getListExpansions());
}
