/*
 * The menu navigator moves between two parents, this widget in landscape and the callout in
 * portrait, and layOut() makes the switch from the current size. It runs on construction, on
 * resize and before the callout opens. A square counts as landscape.
 */
#include "platform/SplitView.h"

#include "platform/Callout.h"
#include "platform/ViewNavigator.h"

SplitView::SplitView(MediatorMap *mediators, QWidget *parent)
    : QWidget(parent)
    , _menu(new ViewNavigator(mediators, this))
    , _content(new ViewNavigator(mediators, this))
    , _callout(new Callout(this))
{
    layOut();
}

void SplitView::showMenuInCallout(QWidget *anchor)
{
    if (!isPortrait())
        return;
    layOut(); // a hidden view has not heard of its latest size yet
    _callout->showAt(anchor, QSize(MenuWidth, height() - 2 * Callout::Margin));
}

bool SplitView::isCalloutOpen() const
{
    return _callout->isOpen();
}

void SplitView::hideCallout()
{
    _callout->hide();
}

void SplitView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void SplitView::layOut()
{
    if (isPortrait()) {
        // Portrait resizes come through here repeatedly; the menu is handed over only once.
        if (_callout->content() != _menu)
            _callout->setContent(_menu);
        _content->setGeometry(rect());
        return;
    }
    _callout->hide();
    if (_callout->content() == _menu) {
        _callout->takeContent();
        _menu->setParent(this);
        _menu->show();
    }
    _menu->setGeometry(0, 0, MenuWidth, height());
    // At 1024 by 768 the content gets 674 pixels; below 350 its width stays at 0.
    _content->setGeometry(MenuWidth, 0, qMax(0, width() - MenuWidth), height());
}
