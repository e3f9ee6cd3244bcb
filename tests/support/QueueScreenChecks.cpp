/*
 * Reduces queue entries from a screen and from the server to the same strings, so a test can
 * compare the two lists directly, and edits a row by mouse clicks. Both lists go through idsOf;
 * the server's is fetched by a service made for that one call.
 */
#include "support/QueueScreenChecks.h"
#include "support/Wait.h"

#include "views/bases/ListViewBase.h"
#include "views/components/ListItemModel.h"
#include "views/components/QueuePositionMenu.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/services/QueueService.h"

#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace QueueScreenChecks {

QStringList idsOf(const Entries &entries)
{
    QStringList ids;
    // An entry with id 70 at position 3 becomes 70@3; a null one gets a text of its own and keeps
    // its place in the list.
    for (const auto &entry : entries)
        ids << (entry ? entry->netflixId() + u'@' + QString::number(entry->queuePosition()) : u"not an entry"_s);
    return ids;
}

QStringList shown(const ListViewBase &screen)
{
    Entries entries;
    for (const QVariant &row : qobject_cast<ListItemModel *>(screen.list->model())->rows())
        entries << std::dynamic_pointer_cast<QueueItemVO>(row.value<std::shared_ptr<CatalogItemVO>>());
    return idsOf(entries);
}

namespace {

QStringList served(const QString &resultType, void (QueueService::*listing)(int, int, const QString &))
{
    QueueService queue;
    Entries entries;
    bool answered = false;
    const int owner = 0;
    queue.addEventListener(resultType, &owner, [&](const Event &event) {
        entries = static_cast<const NetflixResultEvent &>(event).result().value<Entries>();
        answered = true;
    });
    (queue.*listing)(0, 500, QString());
    // A timeout gives its own text, so it cannot pass for an empty queue.
    return QTest::qWaitFor([&] { return answered; }, WaitMs) ? idsOf(entries) : QStringList{u"no answer"_s};
}

} // namespace

QStringList servedDiscQueue()
{
    return served(NetflixResultEvent::DISC_QUEUE_RESULT, &QueueService::getUserAvailableDiscQueue);
}

QStringList servedInstantQueue()
{
    return served(NetflixResultEvent::INSTANT_QUEUE_RESULT, &QueueService::getUserAvailableInstantQueue);
}

void edit(ListViewBase &screen, int row, QPushButton *QueuePositionMenu::*button)
{
    QListView *list = screen.list;
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    // In a row spanning x 0 to 479, right() is 479 and the click lands at 439.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 40, rect.center().y()));
    // Returns from edit alone when the menu did not open; the caller runs on.
    ASSERT_TRUE(screen.queuePositionDialog->isVisible());
    QTest::mouseClick(screen.queuePositionDialog->*button, Qt::LeftButton);
}

} // namespace QueueScreenChecks
