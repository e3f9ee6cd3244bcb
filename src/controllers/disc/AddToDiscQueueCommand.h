#pragma once

#include "framework/Command.h"

class DiscQueueModel;
class DiscQueueService;
class Injector;
class SetDataEvent;
class UserModel;

// Posts a title to the disc queue at the event's position (-1: the bottom, 1: the top).
class AddToDiscQueueCommand : public Command
{
public:
    AddToDiscQueueCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    DiscQueueModel &_model;
    DiscQueueService &_service;
    const UserModel &_settings;
    const SetDataEvent &_event;
};
