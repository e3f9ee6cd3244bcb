#pragma once

#include "framework/Command.h"

class FilmographyModel;
class Injector;
class ServiceListResponse;

// Hands the title states of the filmography's rows to its model.
class FilmographyTitleStateResponseCommand : public Command
{
public:
    FilmographyTitleStateResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    FilmographyModel &_model;
};
