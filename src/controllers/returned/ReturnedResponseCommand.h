#pragma once

#include "framework/Command.h"

class Injector;
class ServiceListResponse;
class ReturnedModel;

// Hands a page of the discs returned to its model.
class ReturnedResponseCommand : public Command
{
public:
    ReturnedResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    ReturnedModel &_model;
};
