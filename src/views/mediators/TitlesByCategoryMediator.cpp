/*
 * Shows the titles of one category node from a browse model that other nodes use too. Registration
 * selects the node in the model and names the screen after it; from then on rows and paging follow
 * the base only while the model's page answers this node's request, and are blank otherwise.
 */
#include "views/mediators/TitlesByCategoryMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/BrowseModel.h"
#include "utils/ViewUtil.h"
#include "views/TitlesByCategoryView.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Yields a null pointer when the view's data holds no category node, which the callers below allow
// for.
std::shared_ptr<CategoryVO> nodeOf(const ListViewBase &view)
{
    return view.data().value<std::shared_ptr<CategoryVO>>();
}

QString termOf(const std::shared_ptr<CategoryVO> &node)
{
    return node ? node->term : QString();
}

} // namespace

// The node is read from the constructor's argument because the base, and with it view(), is not
// built yet at this point. A term of "Comedy" makes the category end in " Genre: Comedy".
TitlesByCategoryMediator::TitlesByCategoryMediator(TitlesByCategoryView &view, Injector &injector)
    : ReadOnlyListMediator(view, injector.get<BrowseModel>(),
                           {
                            .category = ViewUtil::TITLES_BY_CATEGORY_VIEW + u" Genre: "_s + termOf(nodeOf(view)),
                            .errorType = SystemErrorEvent::TITLES_BY_CATEGORY_ERROR,
                            .changeType = ModelUpdateEvent::BROWSE_MODEL_CHANGE,
                            .loadingType = ModelUpdateEvent::BROWSE_MODEL_LOADING_CHANGE,
                           },
                           injector),
      _model(injector.get<BrowseModel>()),
      _node(nodeOf(view))
{
}

void TitlesByCategoryMediator::onRegister()
{
    // The genre is selected before the base registers, so that anything it requests is for this
    // node.
    _model.setSelectedGenre(_node);
    view().setTitle(termOf(_node));
    ReadOnlyListMediator::onRegister();
}

void TitlesByCategoryMediator::setData()
{
    if (holdsThisNodesPage()) {
        ReadOnlyListMediator::setData();
        return;
    }
    ListViewBase &screen = view();
    screen.setRows(screen.list, {});
    screen.setRows(screen.horizontalList, {});
}

void TitlesByCategoryMediator::setMenuButtonsStatus()
{
    if (holdsThisNodesPage()) {
        ReadOnlyListMediator::setMenuButtonsStatus();
        return;
    }
    ListViewBase &screen = view();
    screen.pagingText->setText(u"No Titles To Show"_s);
    screen.previousButton->setEnabled(false);
    screen.nextButton->setEnabled(false);
    // Refresh stays available unless a load is running, so the page can be requested even while
    // none is shown.
    screen.refreshButton->setEnabled(!_model.loading());
}

bool TitlesByCategoryMediator::holdsThisNodesPage() const
{
    const std::shared_ptr<CategoryVO> &fetchedFor = _model.lastRunGenre();
    // The null checks come first because the last operand dereferences both nodes; without a node
    // of its own the screen counts no page as its own.
    return _model.list() && _node && fetchedFor && fetchedFor->asksTheSameAs(*_node);
}
