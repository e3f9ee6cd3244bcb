/*
 * Turns the host into a gapless row of skinned buttons. The constructor prepares the layout and
 * dresses the buttons already there; eventFilter() passes later children to dress(), which does
 * the same for them.
 */
#include "views/skins/WhiteButtonBarSkin.h"

#include "views/skins/WhiteButtonBarButtonSkin.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QHBoxLayout>

WhiteButtonBarSkin::WhiteButtonBarSkin(QWidget *host, int densityClass)
    : Skin(host, staticMetaObject)
    , _densityClass(densityClass)
{
    auto *row = qobject_cast<QBoxLayout *>(host->layout());
    // A host with a layout that is not a box keeps it: row stays null, and dress() then skins
    // buttons without placing them.
    if (!row && !host->layout())
        row = new QHBoxLayout(host);
    if (row) {
        row->setSpacing(0);
        row->setContentsMargins(0, 0, 0, 0);
    }
    for (QAbstractButton *button : host->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        dress(button);
}

bool WhiteButtonBarSkin::eventFilter(QObject *watched, QEvent *event)
{
    // A child is announced while it is still being made; by its polish it is a whole button.
    if (watched == host() && event->type() == QEvent::ChildPolished)
        dress(qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()));
    return Skin::eventFilter(watched, event);
}

void WhiteButtonBarSkin::dress(QWidget *child)
{
    auto *button = qobject_cast<QAbstractButton *>(child);
    // The skin is a child of its button, so finding one means the button is already dressed, and a
    // repeated call adds nothing.
    if (!button || button->findChild<WhiteButtonBarButtonSkin *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new WhiteButtonBarButtonSkin(button, _densityClass);
    if (auto *row = qobject_cast<QBoxLayout *>(host()->layout()); row && row->indexOf(button) < 0)
        row->addWidget(button);
}
