#pragma once

#include "framework/Command.h"

class DiscQueueService;
class Injector;
class SetDataEvent;
class UserModel;

// Switches a disc queue entry to the event's format.
class ChangeTitleTypeCommand : public Command
{
public:
    ChangeTitleTypeCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    DiscQueueService &_service;
    const UserModel &_settings;
    const SetDataEvent &_event;
};
