#pragma once

#include "framework/EventDispatcher.h"
#include "webapis/vo/QueueItemVO.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

// The small menu that moves one queue entry or removes it. It takes no decisions: each button
// sends its MoveTitleEvent on the menu with the held entry; the queue screens' mediators place,
// show and hide it.
class QueuePositionMenu : public QWidget, public EventDispatcher
{
    Q_OBJECT

public:
    explicit QueuePositionMenu(QWidget *parent = nullptr);

    void setTitle(std::shared_ptr<QueueItemVO> title);
    std::shared_ptr<QueueItemVO> title() const { return _title; }
    // The DVD / Blu-ray switch and the format line; off when made.
    void setBlurayEnabled(bool enabled);
    void includeMoveToIndex(bool include);

    QPushButton *moveToTopButton;
    QPushButton *moveUpOneButton;
    QPushButton *moveToIndexButton;
    QPushButton *moveDownOneButton;
    QPushButton *moveToBottomButton;
    QPushButton *removeFromQueueButton;
    QPushButton *closeOptionsButton;
    QPushButton *switchToTypeButton;
    QLabel *currentTypeLabel;

private:
    void send(const QString &type);
    void sendSwitch();
    void showFormatSwitch();

    std::shared_ptr<QueueItemVO> _title;
    bool _blurayEnabled = false;
};
