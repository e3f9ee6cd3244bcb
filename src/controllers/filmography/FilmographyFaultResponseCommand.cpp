/*
 * Reports the failure to the filmography model without reading the error, so the model learns that
 * its request failed but not why.
 */
#include "controllers/filmography/FilmographyFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/FilmographyModel.h"

FilmographyFaultResponseCommand::FilmographyFaultResponseCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<FilmographyModel>())
{
}

void FilmographyFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
