/*
 * Changes the inherited "Loading..." title to "Titles Watched".
 */
#include "views/WatchedView.h"

using namespace Qt::StringLiterals;

WatchedView::WatchedView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ListViewBase(environment, data, parent)
{
    setTitle(u"Titles Watched"_s);
}
