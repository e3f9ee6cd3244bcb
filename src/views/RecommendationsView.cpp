/*
 * Sets the title "Recommendations" in place of the base class's "Loading..."; the rest is
 * inherited.
 */
#include "views/RecommendationsView.h"

using namespace Qt::StringLiterals;

RecommendationsView::RecommendationsView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ListViewBase(environment, data, parent)
{
    setTitle(u"Recommendations"_s);
}
