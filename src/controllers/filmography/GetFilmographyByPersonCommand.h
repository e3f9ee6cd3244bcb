#pragma once

#include "framework/Command.h"

class FilmographyService;
class Injector;
class RequestDataEvent;
class UserModel;

// Asks for the filmography of the person the request names.
class GetFilmographyByPersonCommand : public Command
{
public:
    GetFilmographyByPersonCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    FilmographyService &_service;
    UserModel &_settings;
};
