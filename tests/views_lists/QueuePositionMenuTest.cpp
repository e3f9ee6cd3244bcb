/*
 * Checks a menu for moving, removing or switching the format of one queue entry, by clicking its
 * buttons and reading the events it sends. A small harness listens for the menu's event types and
 * records each event's type and title in order. The menu holds the entry given to setTitle() and
 * attaches it to its move events. The format switch depends on the held entry together with a
 * separate Blu-ray flag, and either of the two may be set first.
 */
#include "events/MoveTitleEvent.h"
#include "views/components/QueuePositionMenu.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// With no labels the entry gets no formats list at all, unless format is "none", which asks for a
// list that is present but empty.
std::shared_ptr<QueueItemVO> entry(const QString &format, const QStringList &formats)
{
    auto title = std::make_shared<QueueItemVO>();
    title->format() = format;
    if (!formats.isEmpty() || format == u"none"_s) {
        title->formatsList() = makeSharedList<FormatAvailabilityVO>();
        for (const QString &label : formats) {
            auto f = std::make_shared<FormatAvailabilityVO>();
            f->label = label;
            title->formatsList()->append(f);
        }
    }
    return title;
}

struct Sent
{
    QString type;
    std::shared_ptr<QueueItemVO> title;
};

struct Menu
{
    Menu()
    {
        // A type left out of this list would go unrecorded, and a test that counts events would
        // then see none for it.
        for (const QString &type : {MoveTitleEvent::MOVE_TO_TOP, MoveTitleEvent::MOVE_UP_ONE, MoveTitleEvent::MOVE_TO_INDEX,
                                    MoveTitleEvent::MOVE_DOWN_ONE, MoveTitleEvent::MOVE_TO_BOTTOM,
                                    MoveTitleEvent::REMOVE_FROM_QUEUE, MoveTitleEvent::HIDE_DIALOG,
                                    MoveTitleEvent::SWITCH_TO_DISC, MoveTitleEvent::SWITCH_TO_BLURAY}) {
            menu.addEventListener(type, this, [this](const Event &event) {
                // A cast to a reference throws std::bad_cast if the event is of another class, so
                // a wrong event fails the test instead of being skipped.
                const auto &move = dynamic_cast<const MoveTitleEvent &>(event);
                sent.push_back({move.type(), move.title()});
            });
        }
        // isVisible() is false for a child of a hidden parent, so without this call the checks for
        // a visible button would fail.
        menu.show();
    }

    QueuePositionMenu menu;
    std::vector<Sent> sent;
};

TEST(QueuePositionMenu, EachButtonSendsItsEventWithTheHeldEntry)
{
    Menu m;
    const auto held = entry(u"DVD"_s, {u"DVD"_s});
    m.menu.setTitle(held);
    EXPECT_EQ(m.menu.title(), held);
    // moveToIndexButton starts out hidden, yet click() from code still sends its event, so it can
    // be tested along with the others.
    const std::vector<std::pair<QPushButton *, QString>> buttons = {
        {m.menu.moveToTopButton, MoveTitleEvent::MOVE_TO_TOP},
        {m.menu.moveUpOneButton, MoveTitleEvent::MOVE_UP_ONE},
        {m.menu.moveToIndexButton, MoveTitleEvent::MOVE_TO_INDEX},
        {m.menu.moveDownOneButton, MoveTitleEvent::MOVE_DOWN_ONE},
        {m.menu.moveToBottomButton, MoveTitleEvent::MOVE_TO_BOTTOM},
        {m.menu.removeFromQueueButton, MoveTitleEvent::REMOVE_FROM_QUEUE},
    };
    for (const auto &[button, type] : buttons) {
        // Cleared before each click, so the size of 1 below counts this button's events alone.
        m.sent.clear();
        button->click();
        ASSERT_EQ(m.sent.size(), 1u) << type.toStdString();
        EXPECT_EQ(m.sent[0].type, type);
        EXPECT_EQ(m.sent[0].title, held);
    }

    m.sent.clear();
    m.menu.closeOptionsButton->click();
    ASSERT_EQ(m.sent.size(), 1u);
    EXPECT_EQ(m.sent[0].type, MoveTitleEvent::HIDE_DIALOG);
    // Closing concerns no entry: the event carries a null title although the menu still holds one.
    EXPECT_EQ(m.sent[0].title, nullptr);
}

TEST(QueuePositionMenu, MoveToIndexShowsOnlyWhenIncluded)
{
    Menu m;
    EXPECT_FALSE(m.menu.moveToIndexButton->isVisible());
    m.menu.includeMoveToIndex(true);
    EXPECT_TRUE(m.menu.moveToIndexButton->isVisible());
    m.menu.includeMoveToIndex(false);
    EXPECT_FALSE(m.menu.moveToIndexButton->isVisible());
}

struct SwitchCase
{
    const char *name;
    bool enabled;
    QString format;
    QStringList formats;
    QString caption; // empty: the switch is hidden
};

TEST(QueuePositionMenu, FormatSwitchOffersOnlyTheOtherDiscFormatTheTitleHas)
{
    // The switch needs three things: the flag, an entry that is a DVD or Blu-ray disc, and the
    // opposite disc format in the title's list. For example, a Blu-ray entry with Blu-ray and
    // instant has no DVD to go to, so nothing is offered; an instant entry gets no offer even with
    // both discs listed.
    const std::vector<SwitchCase> cases = {
        {"flag off never shows", false, u"Blu-ray"_s, {u"DVD"_s, u"Blu-ray"_s}, {}},
        {"blu-ray entry of a DVD title", true, u"Blu-ray"_s, {u"Blu-ray"_s, u"DVD"_s}, u"Switch to DVD"_s},
        {"DVD entry of a blu-ray title", true, u"DVD"_s, {u"DVD"_s, u"Blu-ray"_s}, u"Switch to Blu-ray"_s},
        {"blu-ray entry without a DVD format", true, u"Blu-ray"_s, {u"Blu-ray"_s, u"instant"_s}, {}},
        {"DVD entry without a blu-ray format", true, u"DVD"_s, {u"DVD"_s}, {}},
        {"no formats at all", true, u"DVD"_s, {}, {}},
        {"empty formats list", true, u"none"_s, {}, {}},
        {"an instant entry", true, u"instant"_s, {u"DVD"_s, u"Blu-ray"_s}, {}},
    };
    for (const SwitchCase &c : cases) {
        SCOPED_TRACE(c.name);
        Menu m;
        m.menu.setBlurayEnabled(c.enabled);
        m.menu.setTitle(entry(c.format, c.formats));
        const bool shown = !c.caption.isEmpty();
        EXPECT_EQ(m.menu.switchToTypeButton->isVisible(), shown);
        // The label with the current format appears and disappears together with the button.
        EXPECT_EQ(m.menu.currentTypeLabel->isVisible(), shown);
        if (shown) {
            EXPECT_EQ(m.menu.switchToTypeButton->text(), c.caption);
            EXPECT_EQ(m.menu.currentTypeLabel->text(), u"Format: "_s + c.format);
            m.menu.switchToTypeButton->click();
            ASSERT_EQ(m.sent.size(), 1u);
            // The event names the target, not the present format: a Blu-ray entry sends
            // SWITCH_TO_DISC.
            EXPECT_EQ(m.sent[0].type,
                      c.format == u"Blu-ray"_s ? MoveTitleEvent::SWITCH_TO_DISC : MoveTitleEvent::SWITCH_TO_BLURAY);
        }
    }
}

TEST(QueuePositionMenu, TurningTheFlagOnLooksAtTheHeldEntry)
{
    Menu m;
    // The entry is set while the flag is still off, the reverse of the order in the table test.
    // Changing the flag has to work out the switch again for the entry already held, with no
    // second setTitle().
    m.menu.setTitle(entry(u"Blu-ray"_s, {u"DVD"_s}));
    EXPECT_FALSE(m.menu.switchToTypeButton->isVisible());
    m.menu.setBlurayEnabled(true);
    EXPECT_TRUE(m.menu.switchToTypeButton->isVisible());
    m.menu.setBlurayEnabled(false);
    EXPECT_FALSE(m.menu.switchToTypeButton->isVisible());
    EXPECT_FALSE(m.menu.currentTypeLabel->isVisible());
}

TEST(QueuePositionMenu, FormatIsShownAsPlainText)
{
    Menu m;
    // The label repeats the entry's format string, so plain text keeps Qt from reading markup in
    // it.
    EXPECT_EQ(m.menu.currentTypeLabel->textFormat(), Qt::PlainText);
}

} // namespace
