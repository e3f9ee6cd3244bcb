#pragma once

#include "framework/Command.h"

class ImdbService;
class Injector;
class SelectedTitleModel;
class ServiceListResponse;

// Hands the film database's picture rows to the selected title, when they were asked for its match.
class GetImdbPicturesResponseCommand : public Command
{
public:
    GetImdbPicturesResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    SelectedTitleModel &_model;
    const ImdbService &_service;
};
