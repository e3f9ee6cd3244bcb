/*
 * Builds a column of menu buttons and turns each click into a MoveTitleEvent dispatched on the
 * menu itself. The move and remove buttons share one sender, which attaches the held title, while
 * the format switch first picks its event type from that title. The switch button and the format
 * line depend on two pieces of state, the title and the Blu-ray flag, and both setters lead to one
 * method that works out captions and visibility again.
 */
#include "views/components/QueuePositionMenu.h"

#include "events/MoveTitleEvent.h"
#include "views/skins/DarkMenuButtonSkin.h"
#include "views/skins/OptionsPopupSkin.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString BLURAY = u"Blu-ray"_s;
const QString DVD = u"DVD"_s;

// Tells whether the title's list of formats has this label. A title without a list counts as not
// having it, and null entries in the list are skipped.
bool hasFormat(const QueueItemVO &title, const QString &label)
{
    if (!title.formatsList())
        return false;
    for (const auto &format : *title.formatsList()) {
        if (format && format->label == label)
            return true;
    }
    return false;
}

} // namespace

QueuePositionMenu::QueuePositionMenu(QWidget *parent)
    : QWidget(parent),
      moveToTopButton(new QPushButton(u"Move To Top"_s, this)),
      moveUpOneButton(new QPushButton(u"Move Up One"_s, this)),
      moveToIndexButton(new QPushButton(u"Move To Position"_s, this)),
      moveDownOneButton(new QPushButton(u"Move Down One"_s, this)),
      moveToBottomButton(new QPushButton(u"Move To Bottom"_s, this)),
      removeFromQueueButton(new QPushButton(u"Remove From Queue"_s, this)),
      closeOptionsButton(new QPushButton(u"Close"_s, this)),
      switchToTypeButton(new QPushButton(this)),
      currentTypeLabel(new QLabel(this))
{
    setObjectName(u"queuePositionDialog"_s);
    new OptionsPopupSkin(this);
    // The entry's format comes from the network.
    currentTypeLabel->setTextFormat(Qt::PlainText);
    currentTypeLabel->setObjectName(u"currentTypeLabel"_s);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    column->addWidget(currentTypeLabel);
    // The order of this table is the order in the column, below the format line; a button left out
    // would get no skin, object name or place in the layout.
    const std::pair<QPushButton *, QString> buttons[] = {
        {switchToTypeButton, u"switchToTypeButton"_s},       {moveToTopButton, u"moveToTopButton"_s},
        {moveUpOneButton, u"moveUpOneButton"_s},             {moveToIndexButton, u"moveToIndexButton"_s},
        {moveDownOneButton, u"moveDownOneButton"_s},         {moveToBottomButton, u"moveToBottomButton"_s},
        {removeFromQueueButton, u"removeFromQueueButton"_s}, {closeOptionsButton, u"closeOptionsButton"_s},
    };
    for (const auto &[button, name] : buttons) {
        button->setObjectName(name);
        button->setMinimumHeight(36);
        new DarkMenuButtonSkin(button);
        column->addWidget(button);
    }

    // The title is read when the click comes, not when the connection is made, so a later setTitle
    // needs no new connections.
    connect(moveToTopButton, &QPushButton::clicked, this, [this] { send(MoveTitleEvent::MOVE_TO_TOP); });
    connect(moveUpOneButton, &QPushButton::clicked, this, [this] { send(MoveTitleEvent::MOVE_UP_ONE); });
    connect(moveToIndexButton, &QPushButton::clicked, this, [this] { send(MoveTitleEvent::MOVE_TO_INDEX); });
    connect(moveDownOneButton, &QPushButton::clicked, this, [this] { send(MoveTitleEvent::MOVE_DOWN_ONE); });
    connect(moveToBottomButton, &QPushButton::clicked, this, [this] { send(MoveTitleEvent::MOVE_TO_BOTTOM); });
    connect(removeFromQueueButton, &QPushButton::clicked, this,
            [this] { send(MoveTitleEvent::REMOVE_FROM_QUEUE); });
    // Closing concerns no entry, so this event is built without the title and does not go through
    // send.
    connect(closeOptionsButton, &QPushButton::clicked, this,
            [this] { dispatchEvent(MoveTitleEvent(MoveTitleEvent::HIDE_DIALOG)); });
    connect(switchToTypeButton, &QPushButton::clicked, this, &QueuePositionMenu::sendSwitch);

    // Both calls bring the optional parts to their hidden start: the position button, and the
    // switch with its label, since there is no title yet and the flag is off.
    includeMoveToIndex(false);
    showFormatSwitch();
}

void QueuePositionMenu::setTitle(std::shared_ptr<QueueItemVO> title)
{
    _title = std::move(title);
    // With the flag off the switch and label are hidden already, and setBlurayEnabled works them
    // out from the stored title when it turns the flag on.
    if (_blurayEnabled)
        showFormatSwitch();
}

void QueuePositionMenu::setBlurayEnabled(bool enabled)
{
    _blurayEnabled = enabled;
    showFormatSwitch();
}

void QueuePositionMenu::includeMoveToIndex(bool include)
{
    moveToIndexButton->setVisible(include);
}

void QueuePositionMenu::send(const QString &type)
{
    dispatchEvent(MoveTitleEvent(type, _title));
}

// Chooses the target from the format the title has now: Blu-ray asks for the disc, anything else
// asks for Blu-ray. The else branch stands for DVD because showFormatSwitch shows the button for
// these two formats only.
void QueuePositionMenu::sendSwitch()
{
    const bool bluray = _title && _title->format() == BLURAY;
    send(bluray ? MoveTitleEvent::SWITCH_TO_DISC : MoveTitleEvent::SWITCH_TO_BLURAY);
}

// The switch offers the other disc format only where the title has it.
void QueuePositionMenu::showFormatSwitch()
{
    // An empty caption means that there is nothing to offer and hides both widgets. A title in DVD
    // format whose list holds DVD and Blu-ray gets "Switch to Blu-ray" and "Format: DVD"; with DVD
    // alone in the list the caption stays empty.
    QString caption;
    if (_blurayEnabled && _title) {
        if (_title->format() == BLURAY && hasFormat(*_title, DVD))
            caption = u"Switch to DVD"_s;
        else if (_title->format() == DVD && hasFormat(*_title, BLURAY))
            caption = u"Switch to Blu-ray"_s;
    }
    const bool shown = !caption.isEmpty();
    switchToTypeButton->setText(caption);
    currentTypeLabel->setText(shown ? u"Format: "_s + _title->format() : QString());
    switchToTypeButton->setVisible(shown);
    currentTypeLabel->setVisible(shown);
}
