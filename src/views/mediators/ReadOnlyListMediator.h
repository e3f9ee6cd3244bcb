#pragma once

#include "views/mediators/ListMediatorBase.h"

#include <QString>

class ModelUpdateEvent;

// A list screen whose titles are only looked at and opened. The read-only list mediators differ
// in their model, screen, names and row texts alone, which they hand in as one row of names.
class ReadOnlyListMediator : public ListMediatorBase
{
    Q_OBJECT

public:
    struct Names
    {
        QString category; // the ViewUtil view name
        QString errorType; // SystemErrorEvent
        QString changeType; // ModelUpdateEvent with the page
        QString loadingType; // ModelUpdateEvent with the flag
        LabelFunction verticalText; // empty: the base's
        LabelFunction horizontalText; // empty: the base's
    };

protected:
    // The screen and the model must outlive the mediator's registration.
    ReadOnlyListMediator(ListViewBase &view, IListModel &model, Names names, Injector &injector);

    IListModel &model() const override { return modelInjected; }
    ListViewBase &view() const override { return viewInjected; }
    LabelFunction verticalMessageLabelFunction() const override;
    LabelFunction horizontalMessageLabelFunction() const override;

    void onRegister() override;
    void onRemove() override;

private:
    void _onModel_ChangeHandler(const ModelUpdateEvent &event);
    void _onModel_LoadingChangeHandler(const ModelUpdateEvent &event);
    void _onSystem_ErrorHandler(const SystemErrorEvent &event);

    ListViewBase &viewInjected;
    IListModel &modelInjected;
    const Names _names;
};
