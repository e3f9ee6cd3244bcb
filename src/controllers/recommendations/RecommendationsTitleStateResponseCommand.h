#pragma once

#include "framework/Command.h"

class Injector;
class RecommendationsModel;
class ServiceListResponse;

// Gives the rows of the recommendations page their title states.
class RecommendationsTitleStateResponseCommand : public Command
{
public:
    RecommendationsTitleStateResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    RecommendationsModel &_model;
};
