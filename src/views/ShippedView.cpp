/*
 * Titles the inherited list screen "Titles Shipped" instead of "Loading...".
 */
#include "views/ShippedView.h"

using namespace Qt::StringLiterals;

ShippedView::ShippedView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ListViewBase(environment, data, parent)
{
    setTitle(u"Titles Shipped"_s);
}
