/*
 * Shows one content widget in a framed panel placed beside an anchor. While the panel is open it
 * filters the application's events to notice presses outside; showAt() installs that filter and
 * hideEvent() removes it and reports the closing, so every way of hiding ends the same.
 */
#include "platform/Callout.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

Callout::Callout(QWidget *surface)
    : QWidget(surface)
{
    // Without an explicit hide, Qt would show this child together with its parent.
    hide();
}

void Callout::setContent(QWidget *content)
{
    // Setting the same widget again must not reach the delete below.
    if (_content == content)
        return;
    delete _content;
    _content = content;
    if (_content) {
        _content->setParent(this);
        _content->setGeometry(rect().adjusted(1, 1, -1, -1));
        // Changing a widget's parent hides it, so it has to be shown again.
        _content->show();
    }
}

QWidget *Callout::takeContent()
{
    QWidget *content = _content;
    _content = nullptr;
    if (content)
        content->setParent(nullptr);
    return content;
}

void Callout::showAt(QWidget *anchor, QSize size)
{
    QWidget *surface = parentWidget();
    if (!surface)
        return;
    _anchor = anchor;
    const QRect area = surface->rect().adjusted(Margin, Margin, -Margin, -Margin);
    // Bounding the size first keeps the upper limits of the qBound calls below from falling under
    // the lower ones.
    size = size.boundedTo(area.size());
    QRect at(QPoint(), size);
    if (anchor) {
        const QRect anchorRect(surface->mapFromGlobal(anchor->mapToGlobal(QPoint(0, 0))), anchor->size());
        const int spaceBelow = area.bottom() - anchorRect.bottom();
        const int spaceAbove = anchorRect.top() - area.top();
        // With the area from 8 to 591 and an anchor from 400 to 429, there are 162 pixels below
        // and 392 above. A height of 300 goes above, at top 100; a height of 500 is cut to 392.
        const bool below = size.height() <= spaceBelow || spaceBelow >= spaceAbove;
        size.setHeight(qMin(size.height(), qMax(below ? spaceBelow : spaceAbove, 0)));
        at.setSize(size);
        at.moveTopLeft(QPoint(anchorRect.left(), below ? anchorRect.bottom() + 1 : anchorRect.top() - size.height()));
    }
    // The + 1 is due to QRect::right() being left + width - 1. Without an anchor the panel lands
    // in the area's top left corner.
    at.moveLeft(qBound(area.left(), at.left(), area.right() - size.width() + 1));
    at.moveTop(qBound(area.top(), at.top(), area.bottom() - size.height() + 1));
    setGeometry(at);
    raise();
    if (!isVisible()) {
        show();
        qApp->installEventFilter(this);
    }
}

bool Callout::eventFilter(QObject *watched, QEvent *event)
{
    // By position: a press that no child takes travels up through every parent.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == window()) {
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        auto contains = [at](const QWidget *widget) {
            return widget && widget->isVisible() && QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(at);
        };
        if (!contains(this) && !contains(_anchor))
            hide();
    }
    // The press still goes on to the widget it was meant for.
    return false;
}

void Callout::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!isHidden())
        return; // only the surface went out of sight
    qApp->removeEventFilter(this);
    Q_EMIT closed();
}

void Callout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (_content)
        _content->setGeometry(rect().adjusted(1, 1, -1, -1));
}

void Callout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::Mid));
    // The outline is drawn one pixel beyond the given width and height, so both are reduced to
    // keep it inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
