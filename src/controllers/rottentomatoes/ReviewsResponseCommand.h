#pragma once

#include "framework/Command.h"

class Injector;
class RottenTomatoesReviewsModel;
class RottenTomService;
class ServiceListResponse;

// Hands a page of review rows to the reviews model, when they are of the movie it holds.
class ReviewsResponseCommand : public Command
{
public:
    ReviewsResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    RottenTomatoesReviewsModel &_model;
    const RottenTomService &_service;
};
