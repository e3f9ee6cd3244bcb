#pragma once

#include "framework/Command.h"

#include <QString>

class EventDispatcher;
class Injector;
class SelectedTitleModel;
class SetDataEvent;
class TitleService;

// Sends the subscriber's rating of the selected title.
class SetTitleRatingCommand : public Command
{
public:
    // The fault of a rating refused because the title's details are not loaded.
    static inline const QString NOT_LOADED = QStringLiteral("Title Not Loaded");

    SetTitleRatingCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    const SetDataEvent &_event;
    TitleService &_service;
    SelectedTitleModel &_model;
    EventDispatcher &_bus;
};
