/*
 * Takes over the painting of a host widget. The constructor tags the host with the skin's class
 * name for the style sheet and installs the skin as its event filter. Each paint event then reads
 * the state afresh from the host and passes it to the subclass's paint(), which draws with colours
 * from the host's palette. The disabled look is a graphics effect on the host, kept in step by
 * followEnabled().
 */
#include "views/skins/Skin.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QStyle>

// The subclass passes its own meta object, because metaObject() called during this constructor
// would still answer for Skin.
Skin::Skin(QWidget *host, const QMetaObject &kind, bool hasDisabledState)
    : QObject(host)
    , _host(host)
    , _hasDisabledState(hasDisabledState)
{
    host->setProperty("skin", QString::fromLatin1(kind.className()));
    // Rules are matched when a widget is polished; one already polished must be matched again.
    if (host->testAttribute(Qt::WA_WState_Polished)) {
        host->style()->unpolish(host);
        host->style()->polish(host);
    }
    // The sheet's own background would be drawn under the face, outside the paint event: through
    // a translucent face, round corners and a faded face.
    host->setAttribute(Qt::WA_NoSystemBackground);
    // Makes Qt repaint the host when the pointer enters or leaves, which State::Over depends on.
    host->setAttribute(Qt::WA_Hover);
    host->installEventFilter(this);
    // The host may be disabled already, and no EnabledChange would come for that.
    followEnabled();
    host->update();
}

// Painting the face at half opacity would let the fill show through the label; the effect fades
// the face as one layer.
void Skin::followEnabled()
{
    if (!_hasDisabledState)
        return;
    const bool faded = qobject_cast<QGraphicsOpacityEffect *>(_host->graphicsEffect()) != nullptr;
    if (!_host->isEnabled() && !faded) {
        auto *effect = new QGraphicsOpacityEffect(_host);
        effect->setOpacity(0.5);
        _host->setGraphicsEffect(effect);
    } else if (_host->isEnabled() && faded) {
        // Setting null also deletes the effect.
        _host->setGraphicsEffect(nullptr);
    }
}

// The order of the tests is the precedence: a checked button under the pointer is Selected, not
// Over.
Skin::State Skin::state() const
{
    if (!_host->isEnabled())
        return State::Disabled;
    if (const auto *button = qobject_cast<const QAbstractButton *>(_host.data())) {
        if (button->isDown())
            return State::Down;
        if (button->isChecked())
            return State::Selected;
    }
    if (_host->underMouse())
        return State::Over;
    return State::Up;
}

// Moves each channel towards white or black by step per cent: from 200, a step of 40 gives 222 and
// -40 gives 120.
QColor Skin::brightness(const QColor &color, int step)
{
    const qreal f = qBound(-100, step, 100) / 100.0;
    const auto channel = [f](int c) {
        return f >= 0 ? qRound(c + (255 - c) * f) : qRound(c * (1 + f));
    };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()), color.alpha());
}

QColor Skin::fill() const
{
    // The Active group is named so that a disabled host keeps its colours and is faded by the
    // effect alone.
    return _host->palette().color(QPalette::Active, QPalette::Button);
}

QColor Skin::label() const
{
    return _host->palette().color(QPalette::Active, QPalette::ButtonText);
}

QColor Skin::line() const
{
    return _host->palette().color(QPalette::Active, QPalette::AlternateBase);
}

void Skin::paintLabel(QPainter &painter, const QRect &rect, const QColor &background) const
{
    const auto *button = qobject_cast<const QAbstractButton *>(_host.data());
    if (!button || button->text().isEmpty())
        return;
    painter.setFont(_host->font());
    const QFontMetrics metrics(_host->font());
    // The 8 leaves room for the 4 pixels the backing adds on either side.
    const QString text = metrics.elidedText(button->text(), Qt::ElideRight, rect.width() - 8);
    if (background.isValid() && background.alpha() > 0) {
        QRect box = metrics.boundingRect(rect, Qt::AlignCenter, text).adjusted(-4, -2, 4, 2);
        painter.fillRect(box & rect, background);
    }
    painter.setPen(label());
    painter.drawText(rect, Qt::AlignCenter, text);
}

bool Skin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _host)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::EnabledChange) {
        followEnabled();
    } else if (event->type() == QEvent::Paint) {
        QPainter painter(_host);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter, state());
        // Keeps the event from the host's own paintEvent, which would draw over the face.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
