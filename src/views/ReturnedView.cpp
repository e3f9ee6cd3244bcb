/*
 * Replaces the base class's "Loading..." title with "Titles Returned".
 */
#include "views/ReturnedView.h"

using namespace Qt::StringLiterals;

ReturnedView::ReturnedView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ListViewBase(environment, data, parent)
{
    setTitle(u"Titles Returned"_s);
}
