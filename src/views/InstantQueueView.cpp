/*
 * Sets the title "Instant Queue" and leaves everything else to ListViewBase.
 */
#include "views/InstantQueueView.h"

using namespace Qt::StringLiterals;

InstantQueueView::InstantQueueView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ListViewBase(environment, data, parent)
{
    setTitle(u"Instant Queue"_s);
}
