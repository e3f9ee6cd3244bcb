#pragma once

#include "app/VandryContextBase.h"

// The application's context: the shared wiring, then the start-up commands and every screen's
// mediator, then the start-up-complete notice.
class VandryContext : public VandryContextBase
{
    Q_OBJECT

public:
    using VandryContextBase::VandryContextBase;

protected:
    // Screens go on screen only after this returns, so each finds its row in place; the root
    // view's own mediator is made while its row is added.
    void startup() override;

    virtual void mapStartupCommands();
    // The root view's row first.
    virtual void mapViews();
};
