#pragma once

#include "framework/Command.h"

class DiscQueueModel;
class Injector;
class ServiceListResponse;

// The fetched disc queue becomes the held queue, and its page is cut.
class DiscResponseCommand : public Command
{
public:
    DiscResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    DiscQueueModel &_model;
    const ServiceListResponse &_event;
};
