#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QPainter;

// A skin draws the face of the control it dresses, from the control's state. It lives as a child
// of that control and paints in place of the control's own painting. The theme's style sheet
// reaches it through the control's palette: the skin tags the control with the property "skin",
// its class name, and the sheet's rules for that name set the fill, label and line colours.
// A skin with a disabled state of its own shows the whole control, children included, at half
// opacity while it is disabled: a style sheet has no opacity, an opacity effect does.
class Skin : public QObject
{
    Q_OBJECT

public:
    enum class State { Up, Over, Down, Selected, Disabled };

    QWidget *host() const { return _host; }
    State state() const;

    // A brightness step out of 100: +70 moves each channel 70% of the way to white, -40 takes
    // 40% of it towards black. Alpha stays.
    static QColor brightness(const QColor &color, int step);

protected:
    // kind is the dressing class's own meta object: its name selects the style sheet's rules.
    Skin(QWidget *host, const QMetaObject &kind, bool hasDisabledState = false);

    virtual void paint(QPainter &painter, State state) = 0;

    QColor fill() const;
    QColor label() const;
    QColor line() const;
    // The control's caption, when it has one, centred in rect.
    void paintLabel(QPainter &painter, const QRect &rect, const QColor &background = {}) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followEnabled();

    QPointer<QWidget> _host;
    bool _hasDisabledState;
};
