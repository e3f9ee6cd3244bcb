#include "controllers/imdb/GetImdbCastResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/SelectedTitleModel.h"

GetImdbCastResponseCommand::GetImdbCastResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<SelectedTitleModel>())
{
}

void GetImdbCastResponseCommand::execute()
{
    _model.setImdbCastInfo(_event.results());
}
