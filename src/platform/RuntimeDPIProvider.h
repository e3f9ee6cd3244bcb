#pragma once

// Answers the application's density class (160, 240 or 320); the application gives its own.
class RuntimeDPIProvider
{
public:
    virtual ~RuntimeDPIProvider() = default;
    virtual int runtimeDPI() const = 0;
};
