#pragma once

#include "framework/Command.h"

class Injector;
class InstantQueueModel;
class InstantQueueService;
class SetDataEvent;
class UserModel;

// Posts a title to the instant queue at the event's position (-1: the bottom, 1: the top).
class AddToInstantQueueCommand : public Command
{
public:
    AddToInstantQueueCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    InstantQueueModel &_model;
    InstantQueueService &_service;
    const UserModel &_settings;
    const SetDataEvent &_event;
};
