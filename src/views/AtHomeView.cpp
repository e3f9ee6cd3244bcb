/*
 * Gives the at-home list screen its title; ListViewBase does the rest.
 */
#include "views/AtHomeView.h"

using namespace Qt::StringLiterals;

AtHomeView::AtHomeView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ListViewBase(environment, data, parent)
{
    setTitle(u"Titles At Home"_s);
}
