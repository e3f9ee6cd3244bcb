#pragma once

#include "framework/Command.h"

class Injector;
class RottenTomatoesReviewsModel;
class SystemErrorEvent;

// Ends the reviews model's loading after a failed page.
class ReviewsFaultResponseCommand : public Command
{
public:
    ReviewsFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    RottenTomatoesReviewsModel &_model;
};
