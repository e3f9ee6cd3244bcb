#pragma once

#include "framework/Command.h"

class Injector;
class ServiceListResponse;
class WatchedModel;

// Hands a page of the titles watched to its model.
class WatchedResponseCommand : public Command
{
public:
    WatchedResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    WatchedModel &_model;
};
