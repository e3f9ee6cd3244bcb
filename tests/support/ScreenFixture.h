#pragma once

#include "app/VandryContext.h"
#include "framework/Injector.h"
#include "platform/ViewNavigator.h"
#include "support/ScreenPlatform.h"
#include "views/bases/ScreenView.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

// A screen under test in a window of its own: a started application context (every row of the
// wiring, with the platform instances that the screens' mediators take), a view navigator whose
// screens get their mediators from that context, and a device whose exits are counted. The
// configuration is the installed service environment's, so install the stand-in's first.
class ScreenFixture : public ScreenPlatform
{
public:
    // The window takes the --size of the arguments, 480x800 (a phone in portrait) without one.
    explicit ScreenFixture(const QStringList &deviceArguments = {});
    ~ScreenFixture();

    // Pushes a screen of class V onto the navigator; its mediator has registered on return.
    template<class V>
    V *push(const QVariant &data = {})
    {
        navigator.push(ScreenView::factoryOf<V>(environment), data, ViewNavigator::Transition::Instant);
        return qobject_cast<V *>(navigator.activeView());
    }

    EventDispatcher &bus() { return context.eventDispatcher(); }
    Injector &injector() { return context.injector(); }

    QWidget window;
    VandryContext context{nullptr, false};
    ViewNavigator navigator{&context.mediatorMap(), &window};
};
