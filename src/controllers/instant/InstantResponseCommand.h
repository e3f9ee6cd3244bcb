#pragma once

#include "framework/Command.h"

class Injector;
class InstantQueueModel;
class ServiceListResponse;

// The fetched instant queue becomes the held queue, and its page is cut.
class InstantResponseCommand : public Command
{
public:
    InstantResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    InstantQueueModel &_model;
    const ServiceListResponse &_event;
};
