/*
 * Connects the people search screen to the person model. A typed term or a paging button only asks
 * the model for data; the rows are drawn by showPage, on registration if the model's data is
 * current and otherwise when PEOPLE_MODEL_CHANGE arrives. _verticalScrollPosition runs through all
 * of this: it is read from the state model on arrival, reset to 0 by a search or a page change,
 * and applied after the rows are in place. Choosing a row hands the person to the filmography
 * model before the move to its screen.
 */
#include "views/mediators/PeopleSearchMediator.h"

#include "events/CloseAlertEvent.h"
#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/ApplicationStateModel.h"
#include "models/FilmographyModel.h"
#include "models/PersonModel.h"
#include "utils/TrackingLabelUtil.h"
#include "utils/ViewUtil.h"
#include "views/PeopleSearchView.h"
#include "views/bases/ListViewBase.h"
#include "views/components/ErrorAlert.h"
#include "views/components/LoadingBar.h"
#include "views/mediators/ListMediatorBase.h"
#include "views/renderers/IconItemRenderer.h"
#include "views/skins/Chevron2.h"
#include "webapis/vo/PersonVO.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

PeopleSearchMediator::PeopleSearchMediator(PeopleSearchView &view, Injector &injector)
    : _view(view), _model(injector.get<PersonModel>()), _stateModel(injector.get<ApplicationStateModel>()),
      _filmographyModel(injector.get<FilmographyModel>())
{
}

void PeopleSearchMediator::onRegister()
{
    // Read before anything can call showPage, which uses it to restore the list.
    _verticalScrollPosition = _stateModel.currentVerticalScrollPosition();
    bus().dispatchEvent(TrackEvent(TrackEvent::PAGE, ViewUtil::PEOPLE_VIEW));

    const int dpi = _view.environment().applicationDPI();
    auto *renderer = new IconItemRenderer(dpi, _view.list);
    // No picture; its height gives the rows room for a finger.
    renderer->setIconSize(0, 40);
    renderer->setDecorator([](QPainter &painter, const QRect &rect, int) { Chevron2::paint(painter, rect); },
                           Chevron2::size(dpi));
    // Qt's item views do not take ownership of a delegate, so this call does not decide how long
    // the renderer lives.
    _view.list->setItemDelegate(renderer);

    // Collected so that onRemove can undo exactly these. The list must already have its model
    // here, as selectionModel() is null without one. Go and the Return key share one handler, so
    // both search alike.
    _connections << connect(_view.previousButton, &QPushButton::clicked, this,
                            [this] { page(&IListModel::getPrevious, TrackingLabelUtil::GET_PREVIOUS,
                                          TrackingLabelUtil::PREVIOUS); })
                 << connect(_view.nextButton, &QPushButton::clicked, this,
                            [this] { page(&IListModel::getNext, TrackingLabelUtil::GET_NEXT, TrackingLabelUtil::NEXT); })
                 << connect(_view.refreshButton, &QPushButton::clicked, this,
                            [this] { page(&IListModel::getRefresh, TrackingLabelUtil::GET_CURRENT,
                                          TrackingLabelUtil::REFRESH); })
                 << connect(_view.homeButton, &QPushButton::clicked, this,
                            &PeopleSearchMediator::_onHomeButton_ClickHandler)
                 << connect(_view.goButton, &QPushButton::clicked, this, &PeopleSearchMediator::_onGoButton_ClickHandler)
                 << connect(_view.inputField, &QLineEdit::returnPressed, this,
                            &PeopleSearchMediator::_onGoButton_ClickHandler)
                 << connect(_view.list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                            &PeopleSearchMediator::_onList_ChangeHandler);
    _view.errorContainer->addEventListener(CloseAlertEvent::CLOSE, this,
                                           &PeopleSearchMediator::_onErrorContainer_CloseHandler);
    // The listeners are in place before getModelData is called below, so a change or error
    // dispatched during that call is not missed.
    bus().addEventListener(SystemErrorEvent::AUTH_ERROR, this, &PeopleSearchMediator::_onSystem_ErrorHandler);
    bus().addEventListener(SystemErrorEvent::PEOPLE_ERROR, this, &PeopleSearchMediator::_onSystem_ErrorHandler);
    bus().addEventListener(ModelUpdateEvent::PEOPLE_MODEL_CHANGE, this, &PeopleSearchMediator::_onModel_ChangeHandler);
    bus().addEventListener(ModelUpdateEvent::PEOPLE_MODEL_LOADING_CHANGE, this,
                           &PeopleSearchMediator::_onModel_LoadingChangeHandler);

    // A load may have begun before this screen was listening, so the bar is set from the current
    // state and not only from the next event.
    _view.loadingbar->setVisible(_model.loading());
    // With stale data the rows are left to the change event of the new load; otherwise the list
    // the model holds is shown at once.
    if (_model.dataNeedsRefresh()) {
        _model.getModelData(0);
        return;
    }
    showPage();
}

void PeopleSearchMediator::onRemove()
{
    for (const QMetaObject::Connection &connection : std::as_const(_connections))
        disconnect(connection);
    // Emptied so that another registration starts with no dead connections.
    _connections.clear();
    bus().removeEventListener(SystemErrorEvent::AUTH_ERROR, this, &PeopleSearchMediator::_onSystem_ErrorHandler);
    bus().removeEventListener(SystemErrorEvent::PEOPLE_ERROR, this, &PeopleSearchMediator::_onSystem_ErrorHandler);
    bus().removeEventListener(ModelUpdateEvent::PEOPLE_MODEL_CHANGE, this,
                              &PeopleSearchMediator::_onModel_ChangeHandler);
    bus().removeEventListener(ModelUpdateEvent::PEOPLE_MODEL_LOADING_CHANGE, this,
                              &PeopleSearchMediator::_onModel_LoadingChangeHandler);
    // A screen being destroyed takes its parts along.
    if (!view())
        return;
    _view.errorContainer->removeEventListener(CloseAlertEvent::CLOSE, this,
                                              &PeopleSearchMediator::_onErrorContainer_CloseHandler);
    _view.loadingbar->setVisible(_model.loading());
}

void PeopleSearchMediator::showPage()
{
    // A model holding no list gives empty rows, which also clears what was shown before. The rows
    // go in before the scroll is scheduled, because the position only makes sense against them.
    ListViewBase::setRows(_view.list, _model.list().value_or(QVariantList()));
    setPaging();
    setScrollPositionOnNextFrame();
}

void PeopleSearchMediator::setPaging()
{
    ListMediatorBase::showPaging(_model, *_view.pagingText, *_view.previousButton, *_view.nextButton,
                                 *_view.refreshButton, u"No People To Show"_s);
}

void PeopleSearchMediator::setScrollPositionOnNextFrame()
{
    // Runs once control is back in the event loop. The screen may be removed in between, so
    // registration and view are tested again; with this as the context, a destroyed mediator
    // cancels the call. A position of 0 needs no restoring.
    QTimer::singleShot(0, this, [this] {
        if (!isRegistered() || !view() || _verticalScrollPosition <= 0)
            return;
        // The layout gives the scroll bar its range, and setValue clamps to that range: a saved
        // 480 set while the maximum is still 0 would end at 0.
        _view.list->doItemsLayout();
        _view.list->verticalScrollBar()->setValue(int(_verticalScrollPosition));
    });
}

// The shared path of the previous, next and refresh buttons; the caller passes the list operation
// to run and the two labels to track it under.
void PeopleSearchMediator::page(void (IListModel::*operation)(), const QString &action, const QString &label)
{
    // A click during a load is dropped whole: no request, no reset and no tracking.
    if (_model.loading())
        return;
    // Reset before the operation runs, so a change event raised within it already finds 0. An
    // offset of 480 from the old page would otherwise be applied to the new one.
    _verticalScrollPosition = 0;
    IListModel &list = _model;
    (list.*operation)();
    // The index is read after the operation, so it is whatever the model reports once the request
    // was made.
    bus().dispatchEvent(TrackEvent(TrackEvent::EVENT, ViewUtil::PEOPLE_VIEW, action, label, list.index()));
}

void PeopleSearchMediator::_onGoButton_ClickHandler()
{
    const QString typed = _view.inputField->text();
    _verticalScrollPosition = 0;
    // The term has to be set before the load that uses it, and the load starts from 0 whatever
    // page was shown. The text is passed as typed, even when empty, and unlike page() this does
    // not test for a running load.
    _model.setTerm(typed);
    _model.getModelData(0);
    bus().dispatchEvent(TrackEvent(TrackEvent::EVENT, ViewUtil::PEOPLE_VIEW, TrackingLabelUtil::SEARCH, typed));
}

void PeopleSearchMediator::_onList_ChangeHandler()
{
    const QVariant row = ListViewBase::selectedRow(_view.list);
    const auto person = row.value<std::shared_ptr<PersonVO>>();
    // The selection also changes when it is cleared. The row then holds no person, the conversion
    // yields a null pointer, and the screen stays.
    if (!person)
        return;
    // Set before the move, so the person is already in the model when the next screen is asked
    // for. The list's present scroll value goes along with the move.
    _filmographyModel.setSelectedPerson(person);
    _stateModel.moveToView(ViewUtil::FILMOGRAPHY_VIEW, row, nullptr, 0, _view.list->verticalScrollBar()->value());
}

void PeopleSearchMediator::_onHomeButton_ClickHandler()
{
    _stateModel.moveToView(ViewUtil::MAIN_MENU_VIEW, {}, _view.homeButton, 0, 0);
}

void PeopleSearchMediator::_onErrorContainer_CloseHandler(const CloseAlertEvent &)
{
    // Focus leaves the alert before it is hidden, so Qt does not choose the next widget itself.
    _view.setFocus();
    _view.errorContainer->hide();
}

void PeopleSearchMediator::_onModel_ChangeHandler(const ModelUpdateEvent &)
{
    showPage();
}

void PeopleSearchMediator::_onModel_LoadingChangeHandler(const ModelUpdateEvent &)
{
    // The event's own content is ignored; the model is asked, so the bar follows its state at this
    // moment.
    _view.loadingbar->setVisible(_model.loading());
}

void PeopleSearchMediator::_onSystem_ErrorHandler(const SystemErrorEvent &event)
{
    // Serves both sign-in and people errors. Only the alert changes; the rows already listed stay.
    _view.errorContainer->addError(event.fault(), event.details());
    _view.errorContainer->show();
}
