#pragma once

class Injector;

// The requests one sign-in set going: every application service's, and the loading they raised
// in the models. Ended when the subscriber leaves (logout, reload, a new sign-in) or another
// takes over, so that nothing asked for before can fill a model, write the store or move a screen.
class SignInRequests
{
public:
    // A cancelled call reports neither a result nor a fault, so the loading of every model that
    // can be loading ends here.
    static void cancel(Injector &injector);
};
