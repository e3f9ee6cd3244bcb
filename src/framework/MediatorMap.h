#pragma once

#include "framework/Mediator.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

class EventDispatcher;
class Injector;

// Wires view classes to mediators. The navigators report each view going on screen (viewAdded)
// and leaving it (viewRemoved); a view of a mapped class gets a fresh mediator for its time on
// screen, and loses it as well when it is destroyed without being reported. Classes match exactly,
// a subclass of a mapped view has no row. The bus and the injector must outlive the map.
class MediatorMap
{
public:
    template<class V>
    using Factory = std::function<std::unique_ptr<Mediator>(V &, Injector &)>;

    // A row for the root view's own class makes the root view's mediator as soon as it is mapped.
    MediatorMap(EventDispatcher &bus, Injector &injector, QWidget *rootView = nullptr);
    ~MediatorMap();
    MediatorMap(const MediatorMap &) = delete;
    MediatorMap &operator=(const MediatorMap &) = delete;

    template<class V>
    void mapView(Factory<V> factory)
    {
        static_assert(std::is_base_of_v<QWidget, V>);
        addRow(typeid(V), [factory = std::move(factory)](QWidget &view, Injector &injector) {
            return factory(static_cast<V &>(view), injector);
        });
    }
    // M is made from (V &, Injector &).
    template<class V, class M>
    void mapView()
    {
        static_assert(std::is_base_of_v<Mediator, M>);
        mapView<V>([](V &view, Injector &injector) { return std::make_unique<M>(view, injector); });
    }

    void viewAdded(QWidget *view);
    void viewRemoved(QWidget *view);

    bool hasMediatorFor(const QWidget *view) const;
    Mediator *mediatorFor(const QWidget *view) const;

private:
    using Make = std::function<std::unique_ptr<Mediator>(QWidget &, Injector &)>;
    struct Entry
    {
        const QWidget *view;
        std::unique_ptr<Mediator> mediator;
        QMetaObject::Connection destroyed;
    };

    void addRow(std::type_index viewClass, Make make);
    std::vector<Entry>::iterator find(const QWidget *view);
    std::vector<Entry>::const_iterator find(const QWidget *view) const;

    EventDispatcher &_bus;
    Injector &_injector;
    QPointer<QWidget> _rootView;
    std::unordered_map<std::type_index, Make> _rows;
    std::vector<Entry> _mediators; // in order of making
};
