#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class RottenTomService;
class UserModel;

// Asks for the page of reviews that holds the event's start index: pages of the page-size setting,
// at most 50 long; an index between two page boundaries gives the later page.
class GetRottenTomatoesReviewsDataCommand : public Command
{
public:
    static constexpr int MaxPageSize = 50;

    GetRottenTomatoesReviewsDataCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    RottenTomService &_service;
    const UserModel &_userModel;
};
