#pragma once

#include "views/skins/Skin.h"

// A bar of buttons in a row with no gap, each dressed in WhiteButtonBarButtonSkin; the bar itself
// draws nothing. Buttons added later are dressed and placed in the row when they are polished.
class WhiteButtonBarSkin : public Skin
{
    Q_OBJECT

public:
    WhiteButtonBarSkin(QWidget *host, int densityClass);

protected:
    void paint(QPainter &, State) override {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dress(QWidget *child);

    int _densityClass;
};
