#pragma once

#include "framework/Command.h"

class ImdbService;
class Injector;
class SelectedTitleModel;
class ServiceListResponse;

// Hands the film database's cast rows to the selected title, when they were asked for its match.
class GetImdbCastResponseCommand : public Command
{
public:
    GetImdbCastResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    SelectedTitleModel &_model;
    const ImdbService &_service;
};
