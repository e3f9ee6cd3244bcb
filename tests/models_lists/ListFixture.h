#pragma once

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "framework/EventDispatcher.h"
#include "models/UserModel.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "webapis/vo/QueueItemVO.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A clock the test moves.
class ManualClock : public Clock
{
public:
    qint64 now = 1700000000000;
    qint64 nowMs() const override { return now; }
};

// What the bus carried, one line per event: a request with its start index, a notice with its
// value when that is a flag.
class BusLog
{
public:
    void listen(EventDispatcher &bus, const QStringList &types)
    {
        for (const QString &type : types)
            bus.addEventListener(type, this, [this](const Event &event) { lines.append(describe(event)); });
    }
    static QString describe(const Event &event)
    {
        if (const auto *request = dynamic_cast<const RequestDataEvent *>(&event))
            return event.type() + u' ' + QString::number(request->startIndex());
        if (const auto *notice = dynamic_cast<const ModelUpdateEvent *>(&event);
            notice && notice->value().typeId() == QMetaType::Bool)
            return event.type() + (notice->value().toBool() ? QStringLiteral(" true") : QStringLiteral(" false"));
        return event.type();
    }
    QStringList lines;
};

// A bus, a store in a folder of its own, the settings over it and a held clock: what every list
// model is made from.
class ListFixture : public ::testing::Test
{
public:
    template<class M>
    std::unique_ptr<M> make(KeyValueStore *over = nullptr)
    {
        return std::make_unique<M>(bus, over ? *over : *store, settings, clock);
    }

    // Another store over the same file, as after a restart.
    std::unique_ptr<KeyValueStore> reopened() const
    {
        return std::make_unique<KeyValueStore>(QStringLiteral("lists"), dir.path());
    }

protected:
    static std::shared_ptr<QueueItemVO> entry(int n)
    {
        auto item = std::make_shared<QueueItemVO>();
        item->netflixId() = QStringLiteral("https://api.test/catalog/titles/movies/%1").arg(n);
        item->id() = QStringLiteral("https://api.test/users/u1/queues/disc/available/%1").arg(n);
        item->titleShort() = QStringLiteral("Title %1").arg(n);
        item->queuePosition() = n;
        return item;
    }
    static QVariant row(const std::shared_ptr<CatalogItemVO> &item) { return QVariant::fromValue(item); }
    static QVariantList entries(int count)
    {
        QVariantList rows;
        for (int n = 1; n <= count; ++n)
            rows.append(row(entry(n)));
        return rows;
    }
    static std::shared_ptr<CatalogItemVO> itemOf(const QVariant &value)
    {
        return value.value<std::shared_ptr<CatalogItemVO>>();
    }
    // The short titles of a page, for compact comparisons.
    static QStringList titlesOf(const std::optional<QVariantList> &page)
    {
        QStringList titles;
        if (page)
            for (const QVariant &value : *page)
                titles.append(itemOf(value)->titleShort());
        return titles;
    }

    QTemporaryDir dir;
    EventDispatcher bus;
    std::unique_ptr<KeyValueStore> store = std::make_unique<KeyValueStore>(QStringLiteral("lists"), dir.path());
    UserModel settings{*store};
    ManualClock clock;
    BusLog log;
};
