#pragma once

#include "framework/Command.h"
#include "framework/Event.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

class EventDispatcher;
class Injector;

// Wires event types on a bus to commands. A row is (type, command class, event class, frequency);
// an event of the row's type whose class is not exactly the row's runs nothing. Each matching event
// gets a fresh command, made, run and destroyed inside the dispatch. The bus and the injector must
// outlive the map.
class CommandMap
{
public:
    enum Frequency { Always, Once };

    template<class C, class E>
    using Factory = std::function<std::unique_ptr<C>(const E &, Injector &)>;

    CommandMap(EventDispatcher &bus, Injector &injector);
    ~CommandMap();
    CommandMap(const CommandMap &) = delete;
    CommandMap &operator=(const CommandMap &) = delete;

    template<class C, class E>
    void mapEvent(const QString &type, Factory<C, E> factory, Frequency frequency = Always)
    {
        static_assert(std::is_base_of_v<Command, C> && std::is_base_of_v<Event, E>);
        addRow(type, typeid(C), typeid(E), frequency,
               [factory = std::move(factory)](const Event &event, Injector &injector) -> std::unique_ptr<Command> {
                   return factory(static_cast<const E &>(event), injector);
               });
    }
    // C is made from (const E &, Injector &).
    template<class C, class E>
    void mapEvent(const QString &type, Frequency frequency = Always)
    {
        mapEvent<C, E>(
                type, [](const E &event, Injector &injector) { return std::make_unique<C>(event, injector); },
                frequency);
    }

    template<class C, class E>
    void unmapEvent(const QString &type)
    {
        removeRow(type, typeid(C), typeid(E));
    }
    template<class C, class E>
    bool hasEventCommand(const QString &type) const
    {
        return findRow(type, typeid(C), typeid(E)) != nullptr;
    }

private:
    struct Row
    {
        std::type_index command;
        std::type_index event;
        Frequency frequency;
        std::function<std::unique_ptr<Command>(const Event &, Injector &)> make;
        bool mapped = true;
    };

    void addRow(const QString &type, std::type_index command, std::type_index event,
                Frequency frequency, std::function<std::unique_ptr<Command>(const Event &, Injector &)> make);
    void removeRow(const QString &type, std::type_index command, std::type_index event);
    const Row *findRow(const QString &type, std::type_index command, std::type_index event) const;
    void route(const Event &event);

    EventDispatcher &_bus;
    Injector &_injector;
    QHash<QString, std::vector<std::shared_ptr<Row>>> _rows;
};
