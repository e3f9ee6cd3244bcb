#pragma once

#include "framework/Command.h"

class Injector;
class ServiceListResponse;
class RecommendationsModel;

// Hands a page of the recommendations to its model.
class RecommendationsResponseCommand : public Command
{
public:
    RecommendationsResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    RecommendationsModel &_model;
};
