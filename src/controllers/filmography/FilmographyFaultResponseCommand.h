#pragma once

#include "framework/Command.h"

class FilmographyModel;
class Injector;
class SystemErrorEvent;

// Ends a failed filmography request in its model.
class FilmographyFaultResponseCommand : public Command
{
public:
    FilmographyFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    FilmographyModel &_model;
};
