#include "controllers/imdb/GetImdbPicturesResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/SelectedTitleModel.h"

GetImdbPicturesResponseCommand::GetImdbPicturesResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<SelectedTitleModel>())
{
}

void GetImdbPicturesResponseCommand::execute()
{
    _model.setImdbPictureInfo(_event.results());
}
