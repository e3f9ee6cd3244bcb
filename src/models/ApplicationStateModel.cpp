/*
 * Records where each screen was left and which pop-up windows are open, and turns requests for
 * either into events on the bus. Scroll positions and postfixes form two parallel stacks, two
 * numbers and one text per screen, which screenPushed(), screenPopped() and clearStates() change
 * together. Open windows are held through QPointer, so one destroyed elsewhere turns null instead
 * of dangling, while positions and layers are looked up by the window's address.
 */
#include "models/ApplicationStateModel.h"

#include "events/MoveToViewEvent.h"
#include "events/PopUpWindowEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "platform/ModalLayer.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

ApplicationStateModel::ApplicationStateModel(Injector &injector) : _bus(injector.get<EventDispatcher>())
{
    clearStates();
}

ApplicationStateModel::~ApplicationStateModel()
{
    // A layer still announced belongs to us even while the root view holds it.
    for (const QPointer<ModalLayer> &layer : std::as_const(_modalLayers))
        delete layer.data();
}

void ApplicationStateModel::moveToView(const QString &view, const QVariant &data, QWidget *relatedObject,
                                       double horizontalScrollPosition, double verticalScrollPosition,
                                       const QString &statePostfix)
{
    // Written before the dispatch: once a listener pushes the new screen, the last entries are
    // that screen's. With positions 0, 0, 5, 120 the size is 4, so indexes 2 and 3 are
    // overwritten.
    if (!_statesPostfix.isEmpty())
        _statesPostfix.last() = statePostfix;
    const qsizetype size = _scrollPositions.size();
    if (size >= 2) {
        _scrollPositions[size - 2] = horizontalScrollPosition;
        _scrollPositions[size - 1] = verticalScrollPosition;
    }
    _bus.dispatchEvent(MoveToViewEvent(MoveToViewEvent::MOVE_TO_VIEW, view, data, relatedObject));
}

void ApplicationStateModel::moveBackView()
{
    _bus.dispatchEvent(MoveToViewEvent(MoveToViewEvent::MOVE_TO_LAST_VIEW));
}

void ApplicationStateModel::screenPushed()
{
    _statesPostfix.append(QString());
    _scrollPositions.append(0);
    _scrollPositions.append(0);
}

// Popping the last pair leaves both lists empty, which the position getters answer with 0. The
// lower bound keeps resize() from getting a negative size.
void ApplicationStateModel::screenPopped()
{
    if (!_statesPostfix.isEmpty())
        _statesPostfix.removeLast();
    // An odd entry left over would shift every pair below it.
    _scrollPositions.resize(std::max<qsizetype>(0, _scrollPositions.size() - 2));
}

void ApplicationStateModel::clearStates()
{
    _statesPostfix = QStringList{QString()};
    _scrollPositions = QList<double>{0, 0};
}

double ApplicationStateModel::currentHorizontalScrollPosition() const
{
    const qsizetype size = _scrollPositions.size();
    return size < 2 ? 0 : _scrollPositions.at(size - 2);
}

double ApplicationStateModel::currentVerticalScrollPosition() const
{
    return _scrollPositions.isEmpty() ? 0 : _scrollPositions.last();
}

void ApplicationStateModel::popupWindow(QWidget *window, bool modal, const QString &position,
                                        QWidget *relatedObject, bool unique, const QVariant &data)
{
    if (!window)
        return;
    if (unique) {
        // Compares the exact runtime class, so a subclass does not count as the same. A refused
        // window is neither recorded nor deleted here.
        for (const QPointer<QWidget> &open : std::as_const(_openWindows)) {
            const QWidget *other = open.data();
            if (other && typeid(*other) == typeid(*window))
                return;
        }
    }
    if (modal) {
        auto *layer = new ModalLayer;
        // A window opened twice as modal keeps one layer: the newer one.
        if (const QPointer<ModalLayer> old = _modalLayers.value(window))
            old->deleteLater();
        _modalLayers.insert(window, layer);
        _bus.dispatchEvent(
                PopUpWindowEvent(PopUpWindowEvent::ADD_MODAL_OVERLAY, QVariant::fromValue<QWidget *>(layer)));
    }
    // Recorded before the window is announced, so a listener can already ask for its position and
    // find it in openWindows().
    _windowPositions.insert(window, position);
    _openWindows.append(window);
    _bus.dispatchEvent(PopUpWindowEvent(PopUpWindowEvent::ADD_POPUP_WINDOW, QVariant::fromValue(window), relatedObject,
                                        position, data));
}

void ApplicationStateModel::removeWindow(QWidget *window)
{
    for (qsizetype i = 0; i < _openWindows.size(); ++i) {
        if (_openWindows.at(i) == window) {
            // Out of the list first, so a listener that closes it once more announces nothing.
            _openWindows.removeAt(i);
            _bus.dispatchEvent(PopUpWindowEvent(PopUpWindowEvent::REMOVE_POPUP_WINDOW, QVariant::fromValue(window)));
            // Stopping here also matters because a listener may have changed the list during the
            // dispatch.
            break;
        }
    }
    _windowPositions.remove(window);
    // Taken out of the map before the dispatch, so a nested call for the same window finds no
    // layer and announces nothing.
    const QPointer<ModalLayer> layer = _modalLayers.take(window);
    if (layer) {
        _bus.dispatchEvent(
                PopUpWindowEvent(PopUpWindowEvent::REMOVE_MODAL_OVERLAY, QVariant::fromValue<QWidget *>(layer.data())));
        // Later, since a listener may still be working with it.
        if (layer)
            layer->deleteLater();
    }
}

// A window destroyed without removeWindow() stays in the list as a null pointer and is skipped
// here.
QList<QWidget *> ApplicationStateModel::openWindows() const
{
    QList<QWidget *> windows;
    for (const QPointer<QWidget> &window : _openWindows) {
        if (window)
            windows.append(window);
    }
    return windows;
}

QString ApplicationStateModel::getWindowPosition(QWidget *window) const
{
    return _windowPositions.value(window);
}
