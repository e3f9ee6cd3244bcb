#pragma once

#include "webapis/vo/QueueItemVO.h"

#include <QList>
#include <QPushButton>
#include <QStringList>

#include <memory>

class ListViewBase;
class QueuePositionMenu;

// What a queue screen, the held queue and the server say, in one comparable form: each entry's
// title id and queue position.
namespace QueueScreenChecks {

using Entries = QList<std::shared_ptr<QueueItemVO>>;

QStringList idsOf(const Entries &entries);
// The rows of the screen's portrait list.
QStringList shown(const ListViewBase &screen);
// The stand-in's own listing of the available disc or instant queue, through a service object of the test's.
QStringList servedDiscQueue();
QStringList servedInstantQueue();
// The row's position handle opens the queue menu, then one of its buttons is tapped.
void edit(ListViewBase &screen, int row, QPushButton *QueuePositionMenu::*button);

} // namespace QueueScreenChecks
