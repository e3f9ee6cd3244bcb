/*
 * A change of screen first ends any running slide, then builds the arriving screen and passes the
 * leaving one to transitionTo(), which swaps them at once or starts a slide. A slide ends in
 * finishTransition(), either through its finished signal or because another change or a resize
 * cuts it short. On both routes the leaving screen is disposed of before viewActivated is emitted.
 * While a slide runs, _animation, _leaving and _arriving describe it.
 */
#include "platform/ViewNavigator.h"

#include "framework/MediatorMap.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QResizeEvent>

#include <utility>

namespace {
// Shared by all navigators in the process.
bool s_animationsEnabled = true;
}

ViewNavigator::ViewNavigator(MediatorMap *mediators, QWidget *parent)
    : QWidget(parent)
    , _mediators(mediators)
{
}

ViewNavigator::~ViewNavigator() = default;

void ViewNavigator::setAnimationsEnabled(bool enabled)
{
    s_animationsEnabled = enabled;
}

bool ViewNavigator::animationsEnabled()
{
    return s_animationsEnabled;
}

bool ViewNavigator::push(const Factory &make, const QVariant &data, Transition transition)
{
    finishTransition();
    QWidget *leaving = activeView();
    _entries.append(Entry{make, data, {}});
    // A factory that makes nothing costs only the new entry; the old screen stays active and no
    // signal is sent.
    if (!makeView(_entries.last())) {
        _entries.removeLast();
        return false;
    }
    if (leaving)
        Q_EMIT viewDeactivated(leaving);
    transitionTo(leaving, transition, true);
    return true;
}

bool ViewNavigator::pop(Transition transition)
{
    return popTo(_entries.size() - 1, transition);
}

bool ViewNavigator::popToFirst(Transition transition)
{
    return popTo(1, transition);
}

bool ViewNavigator::popTo(qsizetype kept, Transition transition)
{
    // This also covers pop() on a single screen, which asks to keep 0 entries.
    if (_entries.size() < 2)
        return false;
    finishTransition();
    QWidget *leaving = activeView();
    if (leaving)
        Q_EMIT viewDeactivated(leaving);
    // Dropping entries does not delete the leaving widget, which is still a child of the
    // navigator. From A, B, C, popToFirst() keeps A and never builds B.
    _entries.resize(kept);
    makeView(_entries.last());
    transitionTo(leaving, transition, false);
    return true;
}

bool ViewNavigator::replaceAll(const Factory &make, const QVariant &data, Transition transition)
{
    finishTransition();
    QWidget *leaving = activeView();
    Entry entry{make, data, {}};
    // Built before the stack is touched, so a failure leaves the old screens in place.
    if (!makeView(entry))
        return false;
    if (leaving)
        Q_EMIT viewDeactivated(leaving);
    _entries = {entry};
    transitionTo(leaving, transition, true);
    return true;
}

void ViewNavigator::removeAll()
{
    finishTransition();
    QWidget *leaving = activeView();
    if (leaving)
        Q_EMIT viewDeactivated(leaving);
    _entries.clear();
    dispose(leaving);
}

QWidget *ViewNavigator::activeView() const
{
    return _entries.isEmpty() ? nullptr : _entries.last().view.data();
}

QVariant ViewNavigator::activeData() const
{
    return _entries.isEmpty() ? QVariant() : _entries.last().data;
}

ViewNavigator *ViewNavigator::navigatorOf(const QWidget *view)
{
    // The search starts at the parent, so a navigator passed in yields the one around it, not
    // itself.
    for (QWidget *p = view ? view->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto *navigator = qobject_cast<ViewNavigator *>(p))
            return navigator;
    }
    return nullptr;
}

void ViewNavigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The slide's end points were computed from the old width.
    finishTransition();
    if (QWidget *view = activeView())
        view->setGeometry(rect());
}

QWidget *ViewNavigator::makeView(Entry &entry)
{
    QWidget *view = entry.make ? entry.make(entry.data) : nullptr;
    if (!view)
        return nullptr;
    view->setParent(this);
    view->setGeometry(rect());
    // Needed after setParent(), which hides a widget.
    view->show();
    entry.view = view;
    // The map hears of the arriving screen before the leaving one is removed, so during a slide it
    // knows both.
    if (_mediators)
        _mediators->viewAdded(view);
    return view;
}

void ViewNavigator::transitionTo(QWidget *leaving, Transition transition, bool forward)
{
    QWidget *arriving = activeView();
    // A slide needs two screens and a visible navigator; otherwise the swap is immediate, and
    // viewActivated is emitted before this call returns.
    if (!s_animationsEnabled || transition == Transition::Instant || !leaving || !arriving || !isVisible()) {
        dispose(leaving);
        if (arriving) {
            arriving->move(0, 0);
            Q_EMIT viewActivated(arriving);
        }
        return;
    }

    if (transition == Transition::Default)
        transition = forward ? Transition::SlideLeft : Transition::SlideRight;
    // At width 400, SlideLeft gives -400: the old screen goes from 0 to -400 and the new one from
    // 400 to 0. SlideRight mirrors this.
    const int shift = transition == Transition::SlideLeft ? -width() : width();

    // The leaving screen must not take clicks while it slides away.
    leaving->setAttribute(Qt::WA_TransparentForMouseEvents);
    arriving->raise();
    auto *group = new QParallelAnimationGroup(this);
    auto slide = [group](QWidget *view, QPoint from, QPoint to) {
        auto *animation = new QPropertyAnimation(view, "pos", group);
        animation->setDuration(TransitionMs);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(from);
        animation->setEndValue(to);
        group->addAnimation(animation);
    };
    slide(leaving, QPoint(0, 0), QPoint(shift, 0));
    slide(arriving, QPoint(-shift, 0), QPoint(0, 0));
    arriving->move(-shift, 0);

    _animation = group;
    _leaving = leaving;
    _arriving = arriving;
    connect(group, &QAbstractAnimation::finished, this, &ViewNavigator::finishTransition);
    group->start();
}

void ViewNavigator::finishTransition()
{
    if (!_animation)
        return;
    // Cleared before anything else, so a nested call returns at once and isTransitioning() is
    // already false when viewActivated is emitted.
    QAbstractAnimation *animation = std::exchange(_animation, nullptr);
    animation->disconnect(this);
    animation->stop();
    animation->deleteLater(); // this may run inside its finished signal

    dispose(_leaving);
    _leaving = nullptr;
    // Emptied before the signal, because a slot may push another screen and so start a slide that
    // sets these members anew.
    if (QWidget *arriving = std::exchange(_arriving, nullptr)) {
        arriving->move(0, 0);
        Q_EMIT viewActivated(arriving);
    }
}

void ViewNavigator::dispose(QWidget *view)
{
    if (!view)
        return;
    // The map is told while the widget still exists; deletion waits for the event loop.
    if (_mediators)
        _mediators->viewRemoved(view);
    view->hide();
    view->deleteLater(); // a screen may be leaving from inside one of its own signals
}
