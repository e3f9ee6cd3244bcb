#pragma once

#include <QString>

#include <memory>

// A bus or service notice. Subclasses keep their type constants as static inline members and
// override clone() so a listener can keep a copy beyond the dispatch.
class Event
{
public:
    explicit Event(QString type) : _type(std::move(type)) { }
    virtual ~Event() = default;

    const QString &type() const { return _type; }
    virtual std::unique_ptr<Event> clone() const { return std::unique_ptr<Event>(new Event(*this)); }

protected:
    Event(const Event &) = default;
    Event &operator=(const Event &) = default;

private:
    QString _type;
};
