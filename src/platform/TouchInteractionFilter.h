#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

// Tells when a person starts to drag or scroll inside a widget (or any of its children): a mouse
// press that moves past the drag distance, or a wheel turn. A plain click is not one.
class TouchInteractionFilter : public QObject
{
    Q_OBJECT

public:
    explicit TouchInteractionFilter(QWidget *watched);
    ~TouchInteractionFilter() override;

Q_SIGNALS:
    void touchInteractionStarted();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool isInside(QObject *object) const;

    QPointer<QWidget> _watched;
    QPoint _pressedAt;
    bool _pressed = false;
    bool _dragging = false;
};
