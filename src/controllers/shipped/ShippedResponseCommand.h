#pragma once

#include "framework/Command.h"

class Injector;
class ServiceListResponse;
class ShippedModel;

// Hands a page of the discs shipped to its model.
class ShippedResponseCommand : public Command
{
public:
    ShippedResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    ShippedModel &_model;
};
