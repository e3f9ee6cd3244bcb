#pragma once

#include <QPointer>
#include <QWidget>

// A framed panel over the application surface, pointing at the control that opened it. A press
// anywhere outside it (but on the control that opened it) closes it, as does hide().
class Callout : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Margin = 8;

    explicit Callout(QWidget *surface);

    // The content is owned by the callout from now on and fills it.
    void setContent(QWidget *content);
    QWidget *content() const { return _content; }
    // Takes the content out again, unparented, for its owner to place elsewhere.
    QWidget *takeContent();

    // Below the anchor when it fits, else above it; kept inside the surface.
    void showAt(QWidget *anchor, QSize size);
    bool isOpen() const { return !isHidden(); }

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> _content;
    QPointer<QWidget> _anchor;
};
