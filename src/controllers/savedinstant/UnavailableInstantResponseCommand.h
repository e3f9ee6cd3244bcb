#pragma once

#include "framework/Command.h"

class Injector;
class ServiceListResponse;
class UnavailableInstantQueueModel;

// Hands a page of the saved instant titles to its model.
class UnavailableInstantResponseCommand : public Command
{
public:
    UnavailableInstantResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    UnavailableInstantQueueModel &_model;
};
