/*
 * Defines just the constructor, which ignores both arguments and keeps no state.
 */
#include "controllers/auth/LoadingCompleteCommand.h"

#include "events/ModelUpdateEvent.h"
#include "framework/Injector.h"

LoadingCompleteCommand::LoadingCompleteCommand(const ModelUpdateEvent &, Injector &) { }
