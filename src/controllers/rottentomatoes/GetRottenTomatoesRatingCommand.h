#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class RottenTomService;

// Looks up the review-site movie of the title in the event's term.
class GetRottenTomatoesRatingCommand : public Command
{
public:
    GetRottenTomatoesRatingCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    RottenTomService &_service;
};
