#pragma once

#include "framework/Mediator.h"

#include <QList>
#include <QMetaObject>

class ApplicationStateModel;
class CloseAlertEvent;
class FilmographyModel;
class IListModel;
class Injector;
class ModelUpdateEvent;
class PeopleSearchView;
class PersonModel;
class SystemErrorEvent;

// The people search: Go, or Enter in the text field, searches the typed name from the first
// page; the screen pages the person model itself, with its own paging line, and a person opens
// the filmography.
class PeopleSearchMediator : public Mediator
{
    Q_OBJECT

public:
    PeopleSearchMediator(PeopleSearchView &view, Injector &injector);

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void showPage();
    void setPaging();
    void setScrollPositionOnNextFrame();
    // A tap while the model loads does nothing.
    void page(void (IListModel::*operation)(), const QString &action, const QString &label);
    void _onGoButton_ClickHandler();
    void _onList_ChangeHandler();
    void _onHomeButton_ClickHandler();
    void _onErrorContainer_CloseHandler(const CloseAlertEvent &event);
    void _onModel_ChangeHandler(const ModelUpdateEvent &event);
    void _onModel_LoadingChangeHandler(const ModelUpdateEvent &event);
    void _onSystem_ErrorHandler(const SystemErrorEvent &event);

    PeopleSearchView &_view;
    PersonModel &_model;
    ApplicationStateModel &_stateModel;
    FilmographyModel &_filmographyModel;
    double _verticalScrollPosition = 0;
    QList<QMetaObject::Connection> _connections;
};
