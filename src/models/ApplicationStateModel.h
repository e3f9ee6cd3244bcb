#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class EventDispatcher;
class Injector;
class ModalLayer;

// Navigation state: asks for moves and pop-up windows on the application bus (the application
// mediator carries them out) and keeps one scroll pair and one state postfix per screen on the
// content navigator, so a screen shown again by a back can restore where its lists were.
//
// The stacks follow the navigator, not the requests: moveToView() only records where the screen
// being left was, and the mediator calls screenPushed() when it really puts a screen on top, and
// screenPopped() when a back really takes one off. A move it ignores, or a back that only closes a
// window, leaves the stacks as they are. Both calls come before the navigator acts, because the
// screen that appears reads its positions as it registers.
class ApplicationStateModel
{
public:
    // Age after which fetched data is stale.
    static constexpr int PERSIST_TIME_IN_MILLISECONDS = 3600000;
    // The same for the genre browse model.
    static constexpr int LONG_PERSIST_TIME_IN_MILLISECONDS = 25200000;
    // The loading screen's stall period.
    static constexpr int LOADING_TIME_IN_MILLISECONDS = 10000;

    static inline const QString WINDOW_POSITION_CENTER_SCREEN = QStringLiteral("centerScreen");
    static inline const QString WINDOW_POSITION_UNDER_RELATED = QStringLiteral("underRelated");
    static inline const QString WINDOW_POSITION_OVER_RELATED = QStringLiteral("overRelated");
    static inline const QString WINDOW_POSITION_LEFT_OF_RELATED = QStringLiteral("leftOfRelated");
    static inline const QString WINDOW_POSITION_RIGHT_OF_RELATED = QStringLiteral("rightOfRelated");
    static inline const QString WINDOW_FULL_SCREEN = QStringLiteral("fullScreen");

    // Dispatches on the EventDispatcher that the injector holds.
    explicit ApplicationStateModel(Injector &injector);
    ~ApplicationStateModel();
    ApplicationStateModel(const ApplicationStateModel &) = delete;
    ApplicationStateModel &operator=(const ApplicationStateModel &) = delete;

    // Records the leaving screen's scroll positions and state postfix, then announces the move.
    void moveToView(const QString &view, const QVariant &data = {}, QWidget *relatedObject = nullptr,
                    double horizontalScrollPosition = 0, double verticalScrollPosition = 0,
                    const QString &statePostfix = {});
    void moveBackView();

    // A screen was put on top of the one shown: it starts at 0, 0 with no postfix.
    void screenPushed();
    // The top screen was taken off; the one below gets its saved positions back.
    void screenPopped();
    // Back to the one screen that a navigator reset to a single screen holds.
    void clearStates();

    double currentHorizontalScrollPosition() const;
    double currentVerticalScrollPosition() const;
    // Horizontal then vertical, one pair per screen, the shown screen's last.
    const QList<double> &scrollPositions() const { return _scrollPositions; }
    const QStringList &statesPostfix() const { return _statesPostfix; }

    // With unique set, nothing happens while a window of the same class is open. A modal window
    // gets a ModalLayer of its own, announced before the window so that it lies beneath it.
    void popupWindow(QWidget *window, bool modal = false, const QString &position = WINDOW_POSITION_CENTER_SCREEN,
                     QWidget *relatedObject = nullptr, bool unique = false, const QVariant &data = {});
    // The window goes before its layer. A window that is not open is not announced, but its
    // position and layer are still dropped.
    void removeWindow(QWidget *window);
    // In opening order.
    QList<QWidget *> openWindows() const;
    // Null when the window has none.
    QString getWindowPosition(QWidget *window) const;

private:
    EventDispatcher &_bus;
    QList<double> _scrollPositions;
    QStringList _statesPostfix;
    QList<QPointer<QWidget>> _openWindows;
    QHash<const QWidget *, QString> _windowPositions;
    QHash<const QWidget *, QPointer<ModalLayer>> _modalLayers;
};
