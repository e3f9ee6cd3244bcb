#pragma once

#include "events/MoveToViewEvent.h"
#include "events/RequestDataEvent.h"
#include "events/SetDataEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "platform/KeyValueStore.h"
#include "support/ScreenFixture.h"
#include "views/bases/ListViewBase.h"
#include "views/components/ListItemModel.h"
#include "webapis/vo/AtHomeItemVO.h"
#include "webapis/vo/QueueItemVO.h"

#include <QListView>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <vector>

// A list screen on a phone-sized window over an empty application store, with the bus events
// that the list mediators send recorded.
class ListScreenFixture
{
public:
    explicit ListScreenFixture(const QStringList &deviceArguments = {})
        : screens(deviceArguments)
    {
        // Before any model is made, so none reads a page an earlier test stored.
        screens.injector().get<KeyValueStore>().clear();
        for (const QString &type : {TrackEvent::EVENT, TrackEvent::PAGE, MoveToViewEvent::MOVE_TO_VIEW,
                                    SetDataEvent::SET_TITLE_TO_DISC_QUEUE, SetDataEvent::REMOVE_TITLE_FROM_DISC_QUEUE,
                                    RequestDataEvent::GET_AT_HOME_DATA})
            screens.bus().addEventListener(type, this, [this](const Event &event) { sent.push_back(event.clone()); });
    }
    ~ListScreenFixture() { screens.bus().removeAllEventListeners(this); }

    // The request or edit reaches the recorder only: the test answers as the commands would.
    template<class C, class E>
    void unmap(const QString &type)
    {
        screens.context.commandMap().unmapEvent<C, E>(type);
    }

    template<class E>
    std::vector<const E *> sentOf(const QString &type) const
    {
        std::vector<const E *> found;
        for (const auto &event : sent)
            if (event->type() == type)
                if (const auto *typed = dynamic_cast<const E *>(event.get()))
                    found.push_back(typed);
        return found;
    }

    static QVariant row(std::shared_ptr<CatalogItemVO> item) { return QVariant::fromValue(std::move(item)); }

    static std::shared_ptr<QueueItemVO> entry(int position)
    {
        auto item = std::make_shared<QueueItemVO>();
        item->id() = QStringLiteral("http://api.test/queues/disc/available/%1").arg(position);
        item->netflixId() = QStringLiteral("http://api.test/catalog/titles/movies/%1").arg(position);
        item->titleRegular() = QStringLiteral("Queued %1").arg(position);
        item->queuePosition() = position;
        return item;
    }
    static QVariantList queue(int length)
    {
        QVariantList rows;
        for (int position = 1; position <= length; ++position)
            rows << row(entry(position));
        return rows;
    }
    static QVariantList titlesAtHome(int count)
    {
        QVariantList rows;
        for (int i = 0; i < count; ++i) {
            auto item = std::make_shared<AtHomeItemVO>();
            item->id() = item->netflixId() = QStringLiteral("http://api.test/catalog/titles/movies/%1").arg(100 + i);
            item->titleRegular() = QStringLiteral("At home %1").arg(i);
            rows << row(item);
        }
        return rows;
    }

    static QStringList namesIn(const QListView *list)
    {
        QStringList names;
        const auto *model = list->model();
        for (int i = 0; i < model->rowCount(); ++i)
            names << model->index(i, 0).data().toString();
        return names;
    }

    // The layout and the deferred scroll run on the next passes of the event loop.
    static void settle() { QTest::qWait(50); }

    ScreenFixture screens;
    std::vector<std::unique_ptr<Event>> sent;
};
