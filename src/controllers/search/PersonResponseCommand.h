#pragma once

#include "framework/Command.h"

class Injector;
class ServiceListResponse;
class PersonModel;

// Hands a page of the people search to its model.
class PersonResponseCommand : public Command
{
public:
    PersonResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    PersonModel &_model;
};
