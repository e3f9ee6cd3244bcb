#pragma once

#include "framework/CommandMap.h"
#include "framework/Context.h"
#include "framework/FrameworkLog.h"
#include "framework/Injector.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <typeinfo>

// The application's shared wiring: the request, change, response and fault commands, the models
// and services every part shares, and the exit window's mediator. Besides filling the maps it
// keeps its rows in the order it added them, so the wiring can be read back as a whole.
class VandryContextBase : public Context
{
    Q_OBJECT

public:
    struct CommandRow
    {
        QString type;
        QString command;
        QString event;
        bool once = false;
        bool operator==(const CommandRow &) const = default;
    };
    struct ViewRow
    {
        QString view;
        QString mediator;
        bool operator==(const ViewRow &) const = default;
    };

    // The application store lives in the application's data folder.
    static inline const QString APPLICATION_STORE = QStringLiteral("vandry");

    explicit VandryContextBase(QWidget *contextView = nullptr, bool autoStartup = true);

    const QList<CommandRow> &commandRows() const { return _commandRows; }
    const QStringList &singletonRows() const { return _singletonRows; }
    const QList<ViewRow> &viewRows() const { return _viewRows; }

protected:
    // Adds the shared rows; sends nothing.
    void startup() override;

    template<class C, class E>
    void mapCommand(const QString &type, CommandMap::Frequency frequency = CommandMap::Always)
    {
        commandMap().mapEvent<C, E>(type, frequency);
        _commandRows.append({type, typeName(typeid(C)), typeName(typeid(E)), frequency == CommandMap::Once});
    }

    template<class T>
    void mapSingleton()
    {
        injector().registerSingleton<T>();
        _singletonRows.append(typeName(typeid(T)));
    }
    template<class T>
    void mapSingleton(Injector::Factory<T> factory)
    {
        injector().registerSingleton<T>(std::move(factory));
        _singletonRows.append(typeName(typeid(T)));
    }

    // Recorded first: a row for the root view's class makes its mediator as it is mapped.
    template<class V, class M>
    void mapView()
    {
        _viewRows.append({typeName(typeid(V)), typeName(typeid(M))});
        mediatorMap().mapView<V, M>();
    }

private:
    QList<CommandRow> _commandRows;
    QStringList _singletonRows;
    QList<ViewRow> _viewRows;
};
