#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;

// The device's back, menu, search and home keys, and their desktop stand-ins: Escape for back,
// the Menu key and F2 for menu, Ctrl+F for search, Ctrl+Q for home. It watches every key press
// and release of the application and hands each mapped one first to the screens' handlers, newest
// first, then to the application's; a handler that returns true consumes the key, and the widget
// that had the focus never sees it.
class HardwareKeys : public QObject
{
    Q_OBJECT

public:
    enum class Key { Back, Menu, Search, Home };
    enum class Phase { Down, Up };
    using Handler = std::function<bool(Key, Phase)>;

    // Watches the whole application while it lives.
    explicit HardwareKeys(QObject *parent = nullptr);
    ~HardwareKeys() override;

    static std::optional<Key> keyOf(const QKeyEvent &event);

    // A handler goes when its owner is destroyed, or with removeHandlers().
    void addScreenHandler(QObject *owner, Handler handler);
    void addApplicationHandler(QObject *owner, Handler handler);
    void removeHandlers(QObject *owner);

    // As if the key had been pressed or released; true when a handler consumed it.
    bool deliver(Key key, Phase phase);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QPointer<QObject> owner;
        Handler handler;
        bool application;
    };

    QList<Entry> _entries;
    // Qt offers a key event to the application's filters again at each parent it travels to.
    const QEvent *_lastEvent = nullptr;
    QPointer<QWidget> _lastReceiver;
};
