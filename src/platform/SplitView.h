#pragma once

#include <QWidget>

class Callout;
class MediatorMap;
class ViewNavigator;

// The tablet's two navigators: in landscape the menu navigator, 350 pixels wide, beside the
// content navigator; in portrait the content navigator alone, and the menu navigator only on
// demand, in a callout pointing at the control that asked for it.
class SplitView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MenuWidth = 350;

    explicit SplitView(MediatorMap *mediators = nullptr, QWidget *parent = nullptr);

    ViewNavigator *menuNavigator() const { return _menu; }
    ViewNavigator *contentNavigator() const { return _content; }

    bool isPortrait() const { return height() > width(); }

    // Portrait only; in landscape the menu is always shown and this does nothing.
    void showMenuInCallout(QWidget *anchor);
    bool isCalloutOpen() const;
    void hideCallout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();

    ViewNavigator *_menu;
    ViewNavigator *_content;
    Callout *_callout;
};
