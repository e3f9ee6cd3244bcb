#pragma once

#include "framework/Command.h"

class Injector;
class RecommendationsModel;
class RecommendationsService;
class RequestDataEvent;

// Asks the title states of the rows of the recommendations page, in page order.
class GetRecommendationsTitleStatesCommand : public Command
{
public:
    GetRecommendationsTitleStatesCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    RecommendationsService &_service;
    const RecommendationsModel &_model;
};
