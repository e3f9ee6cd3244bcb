#pragma once

#include "framework/Command.h"

class Injector;
class SelectedTitleModel;
class ServiceListResponse;

// Hands the similar titles to the selected title model.
class SetSimilarsResponseCommand : public Command
{
public:
    SetSimilarsResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    SelectedTitleModel &_model;
};
