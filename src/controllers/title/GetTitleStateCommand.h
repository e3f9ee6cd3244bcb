#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class TitleService;

// Asks for what the subscriber can do with the selected title.
class GetTitleStateCommand : public Command
{
public:
    GetTitleStateCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    TitleService &_service;
};
