/*
 * Moves the application state model to the login view; the model notice only triggers this, and
 * its contents are not read.
 */
#include "controllers/auth/NeedsLoginCommand.h"

#include "events/ModelUpdateEvent.h"
#include "framework/Injector.h"
#include "models/ApplicationStateModel.h"
#include "utils/ViewUtil.h"

NeedsLoginCommand::NeedsLoginCommand(const ModelUpdateEvent &, Injector &injector) : _applicationStateModel(injector.get<ApplicationStateModel>()) { }

void NeedsLoginCommand::execute()
{
    _applicationStateModel.moveToView(ViewUtil::LOGIN_VIEW);
}
