#pragma once

#include "framework/Mediator.h"
#include "models/vos/CategoryVO.h"
#include "views/components/AdvertisementBanner.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QUrl>

#include <memory>

class ApplicationStateModel;
class BrowseCategoryView;
class BrowseModel;
class CloseAlertEvent;
class Injector;
class ModelUpdateEvent;
class SystemErrorEvent;
class ViewNavigator;

// One level of the genre tree: selects the screen's node (the root when it has none), lists its
// entries, and opens an entry with children as the next level, a leaf as its titles. Entries are
// shown only for the screen's own node, so a level still sliding out never takes the next one's.
// While the screen is the active one, the advertisement is drawn over its holder; it goes before
// every move away, since it lies above the whole window.
class BrowseCategoryMediator : public Mediator
{
    Q_OBJECT

public:
    BrowseCategoryMediator(BrowseCategoryView &view, Injector &injector);

protected:
    void onRegister() override;
    void onRemove() override;

private:
    // Idempotent: at registration and at every activation.
    void prepare();
    void release();
    void fill();
    void _onList_ChangeHandler();
    void _onHomeButton_ClickHandler();
    void _onErrorContainer_CloseHandler(const CloseAlertEvent &event);
    void _onModel_ChangeHandler(const ModelUpdateEvent &event);
    void _onModel_LoadingChangeHandler(const ModelUpdateEvent &event);
    void _onSystem_ErrorHandler(const SystemErrorEvent &event);

    BrowseCategoryView &_view;
    BrowseModel &_model;
    ApplicationStateModel &_stateModel;
    const QUrl _adUrl;
    AdvertisementBanner _banner;
    // The node whose entries this screen lists, once registered.
    std::shared_ptr<CategoryVO> _node;
    double _verticalScrollPosition = 0;
    bool _prepared = false;
    QPointer<ViewNavigator> _navigator;
    QList<QMetaObject::Connection> _connections;
};
