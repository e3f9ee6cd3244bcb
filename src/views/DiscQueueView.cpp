/*
 * Sets the title "Disc Queue" and leaves everything else to ListViewBase.
 */
#include "views/DiscQueueView.h"

using namespace Qt::StringLiterals;

DiscQueueView::DiscQueueView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ListViewBase(environment, data, parent)
{
    setTitle(u"Disc Queue"_s);
}
