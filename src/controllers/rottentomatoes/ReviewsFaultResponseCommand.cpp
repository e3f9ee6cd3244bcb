/*
 * Tells the reviews model that its request failed, without passing on anything from the error
 * event, which the constructor ignores.
 */
#include "controllers/rottentomatoes/ReviewsFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/RottenTomatoesReviewsModel.h"

ReviewsFaultResponseCommand::ReviewsFaultResponseCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<RottenTomatoesReviewsModel>())
{
}

void ReviewsFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
