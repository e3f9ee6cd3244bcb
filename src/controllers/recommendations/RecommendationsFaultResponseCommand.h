#pragma once

#include "framework/Command.h"

class Injector;
class SystemErrorEvent;
class RecommendationsModel;

// Ends the loading of the recommendations after a failed request; the screen shows the error.
class RecommendationsFaultResponseCommand : public Command
{
public:
    RecommendationsFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    RecommendationsModel &_model;
};
