/*
 * Extends the finished list screen with a search row on top and switches its paging buttons off at
 * the start.
 */
#include "views/SearchView.h"

#include "views/components/SearchBox.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

SearchView::SearchView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ListViewBase(environment, data, parent)
{
    setObjectName(u"searchView"_s);
    setTitle(u"Search Catalog"_s);
    auto *box = new SearchBox(environment.applicationDPI(), u"Title"_s, content());
    inputField = box->inputField;
    goButton = box->goButton;
    // Index 0 puts the box above the error alert, the base column's first item. The cast relies on
    // that column being a QVBoxLayout.
    if (auto *column = qobject_cast<QVBoxLayout *>(content()->layout()))
        column->insertWidget(0, box);
    // Nothing to page before a first answer.
    for (QPushButton *button : {previousButton, nextButton, refreshButton})
        button->setEnabled(false);
}
