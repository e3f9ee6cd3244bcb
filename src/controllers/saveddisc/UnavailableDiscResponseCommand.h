#pragma once

#include "framework/Command.h"

class Injector;
class ServiceListResponse;
class UnavailableDiscQueueModel;

// Hands a page of the saved disc titles to its model.
class UnavailableDiscResponseCommand : public Command
{
public:
    UnavailableDiscResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    UnavailableDiscQueueModel &_model;
};
