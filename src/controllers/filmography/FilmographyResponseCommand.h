#pragma once

#include "framework/Command.h"

class FilmographyModel;
class Injector;
class ServiceListResponse;

// Hands a filmography to its model, for the person it was asked for.
class FilmographyResponseCommand : public Command
{
public:
    FilmographyResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    FilmographyModel &_model;
};
