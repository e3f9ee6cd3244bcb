#pragma once

#include "framework/Command.h"

class Injector;
class SetDataEvent;

// Ends the requests one sign-in set going: every application service's, and the loading they
// raised in the models. Run when the subscriber leaves (logout, reload, a new sign-in) or another
// takes over, so that nothing asked for before can fill a model, write the store or move a screen.
class CancelSignInRequestsCommand : public Command
{
public:
    CancelSignInRequestsCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

    // A cancelled call reports neither a result nor a fault, so the loading of every model that
    // can be loading ends here.
    static void cancel(Injector &injector);

private:
    Injector &_injector;
};
