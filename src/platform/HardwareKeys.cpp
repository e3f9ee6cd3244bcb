/*
 * Sits as an event filter on the application, so it sees key events before the widgets do. Each
 * widget key event is checked for being a repeat or one already seen, mapped by keyOf() and passed
 * to deliver(), which asks the registered handlers until one returns true. Calling deliver()
 * directly skips those checks.
 */
#include "platform/HardwareKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

// The application object must exist by now; without one no filter is installed and only direct
// calls of deliver() reach the handlers.
HardwareKeys::HardwareKeys(QObject *parent) : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

HardwareKeys::~HardwareKeys() = default;

std::optional<HardwareKeys::Key> HardwareKeys::keyOf(const QKeyEvent &event)
{
    // Shift and the keypad flag are ignored, so Ctrl+Shift+F still searches, while Alt+Escape maps
    // to nothing.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool plain = modifiers == Qt::NoModifier;
    const bool control = modifiers == Qt::ControlModifier;
    switch (event.key()) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return plain ? std::optional(Key::Back) : std::nullopt;
    case Qt::Key_Menu:
    case Qt::Key_F2:
        return plain ? std::optional(Key::Menu) : std::nullopt;
    case Qt::Key_Search:
        return plain ? std::optional(Key::Search) : std::nullopt;
    case Qt::Key_F:
        return control ? std::optional(Key::Search) : std::nullopt;
    case Qt::Key_HomePage:
        return plain ? std::optional(Key::Home) : std::nullopt;
    case Qt::Key_Q:
        return control ? std::optional(Key::Home) : std::nullopt;
    default:
        return std::nullopt;
    }
}

void HardwareKeys::addScreenHandler(QObject *owner, Handler handler)
{
    _entries.append({owner, std::move(handler), false});
}

void HardwareKeys::addApplicationHandler(QObject *owner, Handler handler)
{
    _entries.append({owner, std::move(handler), true});
}

void HardwareKeys::removeHandlers(QObject *owner)
{
    _entries.removeIf([owner](const Entry &entry) { return entry.owner == owner; });
}

bool HardwareKeys::deliver(Key key, Phase phase)
{
    // A destroyed owner leaves a null pointer behind; its entries are cleared out here, at the
    // next key.
    _entries.removeIf([](const Entry &entry) { return entry.owner.isNull(); });
    // A snapshot: a handler may add or remove handlers, or destroy its screen.
    QList<Entry> order;
    for (auto it = _entries.crbegin(); it != _entries.crend(); ++it)
        if (!it->application)
            order.append(*it);
    for (const Entry &entry : std::as_const(_entries))
        if (entry.application)
            order.append(entry);
    for (const Entry &entry : std::as_const(order)) {
        // An earlier handler in this round may have removed or destroyed a later one's owner, and
        // calling that handler could then touch a dead object. The match is by owner, not by
        // single handler.
        const bool stillThere = std::any_of(_entries.cbegin(), _entries.cend(), [&entry](const Entry &e) {
            return e.owner == entry.owner && !entry.owner.isNull();
        });
        if (stillThere && entry.handler(key, phase))
            return true;
    }
    return false;
}

bool HardwareKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    // Holding a key down gives the handlers one Down, and the repeats go on to the widget. Qt also
    // passes key events through the window object, which is no widget, and counting it would
    // deliver the key twice.
    if (keyEvent->isAutoRepeat() || !watched->isWidgetType())
        return false;
    // The same event again, at a parent of the widget that just had it, is the one key travelling.
    if (event == _lastEvent && _lastReceiver && _lastReceiver != watched
        && static_cast<QWidget *>(watched)->isAncestorOf(_lastReceiver))
        return false;
    // The pointer is only compared, never read through, as the event may be gone by the next call.
    // A new event can reuse the address, which is why the receiver is remembered too.
    _lastEvent = event;
    _lastReceiver = static_cast<QWidget *>(watched);
    const std::optional<Key> key = keyOf(*keyEvent);
    if (!key)
        return false;
    const bool consumed = deliver(*key, event->type() == QEvent::KeyPress ? Phase::Down : Phase::Up);
    // Acceptance keeps Qt from offering the key to the parent widgets.
    if (consumed)
        event->accept();
    return consumed;
}
