/*
 * Runs a catalog search from the screen's button or text field and leaves showing the results to
 * the shared list mediator. The typed text goes to the model first, then the first page is
 * requested, and the search is reported for tracking.
 */
#include "views/mediators/SearchMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/CatalogModel.h"
#include "utils/TrackingLabelUtil.h"
#include "utils/ViewUtil.h"
#include "views/SearchView.h"

#include <QLineEdit>
#include <QPushButton>

SearchMediator::SearchMediator(SearchView &view, Injector &injector)
    : ReadOnlyListMediator(view, injector.get<CatalogModel>(),
                           {
                            .category = ViewUtil::SEARCH_VIEW,
                            .errorType = SystemErrorEvent::SEARCH_ERROR,
                            .changeType = ModelUpdateEvent::CATALOG_MODEL_CHANGE,
                            .loadingType = ModelUpdateEvent::CATALOG_MODEL_LOADING_CHANGE,
                           },
                           injector),
      _view(view),
      _model(injector.get<CatalogModel>())
{
}

void SearchMediator::onRegister()
{
    // Both signals lead to the same handler; the connections are kept so that onRemove can undo
    // exactly these.
    _searchConnections << connect(_view.goButton, &QPushButton::clicked, this,
                                  &SearchMediator::_onGoButton_ClickHandler)
                       << connect(_view.inputField, &QLineEdit::returnPressed, this,
                                  &SearchMediator::_onGoButton_ClickHandler);
    ReadOnlyListMediator::onRegister();
}

void SearchMediator::onRemove()
{
    // Teardown starts with the base and ends with this class's own connections, the reverse of
    // onRegister.
    ReadOnlyListMediator::onRemove();
    for (const QMetaObject::Connection &connection : std::as_const(_searchConnections))
        disconnect(connection);
    _searchConnections.clear();
}

void SearchMediator::_onGoButton_ClickHandler()
{
    const QString typed = _view.inputField->text();
    // The stored scroll positions belong to the previous results, so they go back to the start
    // before the new ones are requested.
    horizontalScrollPosition = 0;
    verticalScrollPosition = 0;
    _model.setTerm(typed);
    // The term must be set before this call, or the page would be requested for the previous
    // search.
    _model.getModelData(0);
    bus().dispatchEvent(TrackEvent(TrackEvent::EVENT, ViewUtil::SEARCH_VIEW, TrackingLabelUtil::SEARCH, typed));
}
