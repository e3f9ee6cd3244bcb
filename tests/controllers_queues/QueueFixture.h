/*
 * Holds what the queue tests share: a description of each of the two queues, a started application
 * context over a fake API host, and builders for the XML that host answers with. A test picks a
 * QueueSide, sets up answers on loaders, dispatches events through the context and then reads the
 * model, the requests sent and the event log. SetUp must clear the store, start the context and
 * attach the log in that order. Ids are small integers that become title and entry addresses on
 * the way out and are turned back into integers by heldIds.
 */
#pragma once

#include "webapis_services/SignedInFixture.h"

#include "app/VandryContextBase.h"
#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "events/ServiceListResponse.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "models/DiscQueueModel.h"
#include "models/InstantQueueModel.h"
#include "models/SelectedTitleModel.h"
#include "platform/KeyValueStore.h"
#include "services/DiscQueueService.h"
#include "services/InstantQueueService.h"
#include "webapis/vo/QueueItemVO.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <functional>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// One side of the queues: its paths on the fake API host and its event types.
struct QueueSide
{
    // Ends up as the suffix of the parameterised test names, so it has to stay alphanumeric and
    // differ between the sides.
    QString name;
    QString queuePath;  // the post
    QString listPath;   // the available queue
    QString initialLoad;
    QString setTitle;
    QString removeTitle;
    QString dirty;
    QString added;
    QString removed;
    QString error;
    QString updatingMessage;
    // A function and not a reference, because a side lives for the whole run while each test has a
    // context, and so a model, of its own.
    std::function<QueueModelBase &(Injector &)> model;
    std::function<void(SelectedTitleModel &, const std::shared_ptr<QueueItemVO> &)> markQueued;
    // Picks what has no field here, such as the response type or the order of events after a
    // fault.
    bool disc;
};

inline const QueueSide &discSide()
{
    static const QueueSide side{
        QStringLiteral("disc"), QStringLiteral("/queues/disc"), QStringLiteral("/queues/disc/available"),
        RequestDataEvent::INITIAL_LOAD_DISC_QUEUE_DATA, SetDataEvent::SET_TITLE_TO_DISC_QUEUE,
        SetDataEvent::REMOVE_TITLE_FROM_DISC_QUEUE, SetDataEvent::SET_DISC_QUEUE_DIRTY,
        SetDataEvent::ADDED_TITLE_TO_DISC_QUEUE, SetDataEvent::REMOVED_TITLE_FROM_DISC_QUEUE,
        SystemErrorEvent::DISC_QUEUE_ERROR, DiscQueueService::UPDATING_MESSAGE,
        [](Injector &injector) -> QueueModelBase & { return injector.get<DiscQueueModel>(); },
        [](SelectedTitleModel &model, const std::shared_ptr<QueueItemVO> &item) { model.setInDiscQueue(item); },
        true};
    return side;
}

inline const QueueSide &instantSide()
{
    static const QueueSide side{
        QStringLiteral("instant"), QStringLiteral("/queues/instant"), QStringLiteral("/queues/instant/available"),
        RequestDataEvent::INITIAL_LOAD_INSTANT_QUEUE_DATA, SetDataEvent::SET_TITLE_TO_INSTANT_QUEUE,
        SetDataEvent::REMOVE_TITLE_FROM_INSTANT_QUEUE, SetDataEvent::SET_INSTANT_QUEUE_DIRTY,
        SetDataEvent::ADDED_TITLE_TO_INSTANT_QUEUE, SetDataEvent::REMOVED_TITLE_FROM_INSTANT_QUEUE,
        SystemErrorEvent::INSTANT_QUEUE_ERROR, InstantQueueService::UPDATING_MESSAGE,
        [](Injector &injector) -> QueueModelBase & { return injector.get<InstantQueueModel>(); },
        [](SelectedTitleModel &model, const std::shared_ptr<QueueItemVO> &item) { model.setInInstantQueue(item); },
        false};
    return side;
}

// The application's own wiring over a fake API host, signed in, with an empty application store,
// and a log of what goes over the bus.
class QueueFixture : public SignedInFixture
{
protected:
    static void SetUpTestSuite()
    {
        QStandardPaths::setTestModeEnabled(true);
        // An application store of this test's own.
        QCoreApplication::setApplicationName(QStringLiteral("vandry-tests-queues"));
    }

    void SetUp() override
    {
        SignedInFixture::SetUp();
        // The store keeps its data between tests and runs, so it is emptied before the context and
        // its models come into being.
        KeyValueStore(VandryContextBase::APPLICATION_STORE).clear();
        context = std::make_unique<VandryContextBase>(nullptr, false);
        context->start();
        // Attached after start(), so what start() itself dispatches is not in the log. A type
        // missing from this list is not recorded, and a check that it did not occur would then
        // pass without proving anything.
        for (const QString &type :
             {discSide().dirty, discSide().added, discSide().removed, discSide().error, instantSide().dirty,
              instantSide().added, instantSide().removed, instantSide().error, ModelUpdateEvent::TITLE_STATE_DIRTY,
              TrackEvent::EVENT, ServiceListResponse::DISC_RESPONSE, ServiceListResponse::INSTANT_RESPONSE,
              ModelUpdateEvent::DISC_QUEUE_MODEL_CHANGE, ModelUpdateEvent::INSTANT_QUEUE_MODEL_CHANGE})
            bus.listen(context->eventDispatcher(), type);
    }

    void TearDown() override
    {
        context.reset();
        SignedInFixture::TearDown();
    }

    Injector &injector() { return context->injector(); }
    EventDispatcher &events() { return context->eventDispatcher(); }
    QueueModelBase &model(const QueueSide &side) { return side.model(injector()); }
    SelectedTitleModel &selectedTitle() { return injector().get<SelectedTitleModel>(); }

    static QString entryUrl(const QueueSide &side, int id)
    {
        // This address is both the id inside an entry and the target of its removal: disc entry 7
        // is UserUrl followed by /queues/disc/available/7.
        return UserUrl + side.listPath + u'/' + QString::number(id);
    }
    static QByteArray entry(const QueueSide &side, int id, int position)
    {
        return "<queue_item><id>" + entryUrl(side, id).toUtf8() + "</id><position>" + QByteArray::number(position)
             + "</position><updated>1700000000</updated>" + titleLink(id) + "</queue_item>";
    }
    // Titles first to first + count - 1 at positions 1 to count.
    static QByteArray entries(const QueueSide &side, int first, int count)
    {
        QByteArray items;
        // Positions start again at 1 in each call: first 501 and count 200 give ids 501 to 700 at
        // positions 1 to 200.
        for (int i = 0; i < count; ++i)
            items += entry(side, first + i, i + 1);
        return items;
    }
    static QByteArray listing(const QByteArray &items, int total, int start = 0)
    {
        // total may exceed the number of items, which is how the first page of a longer queue is
        // made. The etag follows start, e0 for the top and e500 for the page at 500.
        return "<queue><number_of_results>" + QByteArray::number(total) + "</number_of_results><start_index>"
             + QByteArray::number(start) + "</start_index><results_per_page>500</results_per_page><etag>e"
             + QByteArray::number(start) + "</etag>" + items + "</queue>";
    }
    static QByteArray posted(const QByteArray &items)
    {
        // Without items the answer still reports success but names no created entry.
        return "<status><status_code>201</status_code><message>ok</message><etag>p1</etag><resources_created>"
             + items + "</resources_created></status>";
    }
    static std::shared_ptr<CatalogItemVO> title(int id)
    {
        auto record = std::make_shared<CatalogItemVO>();
        record->id() = titleUrl(id);
        record->netflixId() = titleUrl(id);
        record->titleRegular() = QStringLiteral("Title ") + QString::number(id);
        return record;
    }

    // Fetches a queue of count titles, numbered from 1, and waits until it is held.
    void holdQueue(const QueueSide &side, int count)
    {
        loaders->answer(side.listPath, FakeReply::ok(listing(entries(side, 1, count), count)));
        events().dispatchEvent(RequestDataEvent(side.initialLoad));
        ASSERT_TRUE(waitFor([&] { return model(side).holdsEntireQueue(); }));
        // Late events are let out before both logs are cleared, so a test counts from zero after
        // this call.
        settle();
        loaders->clear();
        bus.events.clear();
    }

    QList<Loader::Request> posts(const QueueSide &side) const { return loaders->requestsTo(side.queuePath); }
    QList<Loader::Request> listings(const QueueSide &side) const { return loaders->requestsTo(side.listPath); }

    QList<int> heldIds(const QueueSide &side)
    {
        QList<int> ids;
        // No held queue gives an empty list, the same as an empty one. The id is the last part of
        // the address, so an address ending in /7 gives 7.
        for (const auto &held : model(side).entireList().value_or(QueueModelBase::Entries()))
            ids.append(held->netflixId().section(u'/', -1).toInt());
        return ids;
    }

    std::unique_ptr<VandryContextBase> context;
    EventLog bus;
};
