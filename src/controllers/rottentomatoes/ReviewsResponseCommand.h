#pragma once

#include "framework/Command.h"

class Injector;
class RottenTomatoesReviewsModel;
class ServiceListResponse;

// Hands a page of review rows to the reviews model.
class ReviewsResponseCommand : public Command
{
public:
    ReviewsResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    RottenTomatoesReviewsModel &_model;
};
