#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class MediatorMap;
class QAbstractAnimation;

// A stack of screens of which only the top one exists. A covered screen is destroyed and made
// again from its factory and data when a back uncovers it, so each time on screen gets a fresh
// mediator. Screens slide in and out; the mediator map hears of each screen going on and off
// screen, and the signals tell when a screen becomes the active one and when it stops being it.
class ViewNavigator : public QWidget
{
    Q_OBJECT

public:
    // Makes a screen for the given data; the navigator parents and sizes it.
    using Factory = std::function<QWidget *(const QVariant &data)>;

    enum class Transition { Default, SlideLeft, SlideRight, Instant };

    // V is made as new V(data).
    template<class V>
    static Factory factoryOf()
    {
        return [](const QVariant &data) -> QWidget * { return new V(data); };
    }

    explicit ViewNavigator(MediatorMap *mediators = nullptr, QWidget *parent = nullptr);
    ~ViewNavigator() override;

    // Off: every transition is instant (tests, and machines that ask for no motion).
    static void setAnimationsEnabled(bool enabled);
    static bool animationsEnabled();
    static constexpr int TransitionMs = 250;

    // Default slides the new screen in from the right. False when the factory made nothing.
    bool push(const Factory &make, const QVariant &data = {}, Transition transition = Transition::Default);
    // False, and nothing changes, when fewer than two screens are held.
    bool pop(Transition transition = Transition::Default);
    // False when the first screen is already on top.
    bool popToFirst(Transition transition = Transition::Default);
    // Every screen goes, then the new one is the only one.
    bool replaceAll(const Factory &make, const QVariant &data = {}, Transition transition = Transition::Default);
    void removeAll();

    int length() const { return int(_entries.size()); }
    QWidget *activeView() const;
    QVariant activeData() const;
    bool isTransitioning() const { return _animation != nullptr; }

    // The navigator a screen is shown in, if any.
    static ViewNavigator *navigatorOf(const QWidget *view);

Q_SIGNALS:
    // After a screen's transition in has ended.
    void viewActivated(QWidget *view);
    // As a screen's transition out begins.
    void viewDeactivated(QWidget *view);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Entry
    {
        Factory make;
        QVariant data;
        QPointer<QWidget> view;
    };

    // Keeps the bottom kept screens (at least one) and shows the top one of them.
    bool popTo(qsizetype kept, Transition transition);
    QWidget *makeView(Entry &entry);
    // Shows the top entry, made if needed, and lets the leaving screen go.
    void transitionTo(QWidget *leaving, Transition transition, bool forward);
    void finishTransition();
    void dispose(QWidget *view);

    MediatorMap *_mediators;
    QList<Entry> _entries;
    QPointer<QWidget> _leaving;
    QPointer<QWidget> _arriving;
    QAbstractAnimation *_animation = nullptr;
};
