#pragma once

// One run of the application's reaction to an event. A command takes what it needs (the event and
// its singletons) when it is made, runs once and is dropped; it keeps nothing between events.
class Command
{
public:
    Command() = default;
    virtual ~Command() = default;
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    virtual void execute() = 0;
};
