/*
 * Builds a one-row bar from left to right: previous, text, refresh, next. The children are made in
 * the constructor's initialiser list, where one helper makes all three buttons, so these differ
 * only in object name, picture and tip. No signal is connected here; code outside reaches the
 * controls through the public pointers.
 */
#include "views/components/PagingBar.h"

#include "views/renderers/IconItemRenderer.h"
#include "views/skins/SmallIconButtonSkin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The button is given no text, so the tip also serves as the name that screen readers announce.
QPushButton *pagingButton(QWidget *parent, const QString &name, const QString &picture, const QString &tip,
                          int densityClass)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    new SmallIconButtonSkin(button, picture, densityClass);
    return button;
}

} // namespace

PagingBar::PagingBar(int densityClass, QWidget *parent)
    : QWidget(parent),
      pagingText(new QLabel(this)),
      previousButton(pagingButton(this, u"previousButton"_s, u"smallPreviousIcon"_s, u"Previous"_s, densityClass)),
      nextButton(pagingButton(this, u"nextButton"_s, u"smallNextIcon"_s, u"Next"_s, densityClass)),
      refreshButton(pagingButton(this, u"refreshButton"_s, u"smallRefreshIcon"_s, u"Refresh"_s, densityClass))
{
    setObjectName(u"pagingBar"_s);
    // A plain child widget does not paint its own background unless this is on, so the Window
    // colour set below would not show.
    setAutoFillBackground(true);
    QPalette barPalette = palette();
    barPalette.setColor(QPalette::Window, QColor(0x18, 0x18, 0x1b));
    barPalette.setColor(QPalette::WindowText, IconItemRenderer::HeadlineColor);
    setPalette(barPalette);

    pagingText->setObjectName(u"pagingText"_s);
    pagingText->setTextFormat(Qt::PlainText);
    pagingText->setAlignment(Qt::AlignCenter);

    auto *paging = new QHBoxLayout(this);
    paging->setContentsMargins(6, 4, 6, 4);
    paging->addWidget(previousButton);
    // The stretch of 1 gives the text all spare width, which keeps previous at the left edge and
    // the other two at the right.
    paging->addWidget(pagingText, 1);
    paging->addWidget(refreshButton);
    paging->addWidget(nextButton);
}
