#pragma once

#include "framework/Command.h"

class Injector;
class ServiceListResponse;
class AtHomeModel;

// Hands a page of the discs at home to its model.
class AtHomeResponseCommand : public Command
{
public:
    AtHomeResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    AtHomeModel &_model;
};
