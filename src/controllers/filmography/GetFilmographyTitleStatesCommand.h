#pragma once

#include "framework/Command.h"

class FilmographyModel;
class FilmographyService;
class Injector;
class RequestDataEvent;

// Asks for the title states of the filmography's rows.
class GetFilmographyTitleStatesCommand : public Command
{
public:
    GetFilmographyTitleStatesCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    FilmographyService &_service;
    FilmographyModel &_model;
};
