#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class RecommendationsService;
class UserModel;

// Asks for a page of the recommendations: from the event's start index, the page-size setting long.
class GetRecommendationsQueueCommand : public Command
{
public:
    GetRecommendationsQueueCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    RecommendationsService &_service;
    const UserModel &_userModel;
};
