/*
 * Gives the inherited list screen the title "Saved Discs" in place of "Loading...".
 */
#include "views/UnavailableDiscQueueView.h"

using namespace Qt::StringLiterals;

UnavailableDiscQueueView::UnavailableDiscQueueView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ListViewBase(environment, data, parent)
{
    setTitle(u"Saved Discs"_s);
}
