/*
 * Gives the inherited list screen the title "Saved Instant" once the base has set "Loading...".
 */
#include "views/UnavailableInstantQueueView.h"

using namespace Qt::StringLiterals;

UnavailableInstantQueueView::UnavailableInstantQueueView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ListViewBase(environment, data, parent)
{
    setTitle(u"Saved Instant"_s);
}
