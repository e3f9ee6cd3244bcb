/*
 * Tests a model that keeps scroll positions and a state postfix for each screen, and a list of
 * open popup windows. The fixture records the navigation and popup events as notices, so a test
 * can check what was announced and in what order. A move saves the leaving screen's values and
 * announces itself, and a back just announces itself; the stack grows or shrinks only through
 * screenPushed and screenPopped, which the tests call in the mediator's place. Opening and
 * removing windows follows a similar pattern, with an extra layer for modal ones.
 */
#include "events/MoveToViewEvent.h"
#include "events/PopUpWindowEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/ApplicationStateModel.h"
#include "utils/ViewUtil.h"
#include "platform/ModalLayer.h"
#include "webapis/vo/CatalogItemVO.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QPointer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Positions = QList<double>;

// One shape for both kinds of event: view stays null for popup events, while popup and position
// stay empty for navigation. The widgets are bare pointers and may outlive what they point to, so
// compare their addresses and do not follow them after a deletion.
struct Notice
{
    QString type;
    QString view;
    QWidget *popup = nullptr;
    QWidget *related = nullptr;
    QString position;
    QVariant data;
};

class ApplicationStateModelTest : public ::testing::Test
{
protected:
    ApplicationStateModelTest()
    {
        for (const QString &type : {MoveToViewEvent::MOVE_TO_VIEW, MoveToViewEvent::MOVE_TO_LAST_VIEW}) {
            bus.addEventListener(type, this, [this](const Event &event) {
                // The cast is unchecked and relies on these two types being sent only as
                // MoveToViewEvent. A type added to the list above must keep to that.
                const auto &move = static_cast<const MoveToViewEvent &>(event);
                notices.append({move.type(), move.view(), nullptr, move.relatedObject(), {}, move.data()});
                // The hook runs after the notice is recorded and while the model is still inside
                // its move or back call. That lets a test push or pop at the moment a mediator
                // would.
                if (onNotice)
                    onNotice(move.type());
            });
        }
        for (const QString &type : {PopUpWindowEvent::ADD_MODAL_OVERLAY, PopUpWindowEvent::ADD_POPUP_WINDOW,
                                    PopUpWindowEvent::REMOVE_POPUP_WINDOW, PopUpWindowEvent::REMOVE_MODAL_OVERLAY}) {
            bus.addEventListener(type, this, [this](const Event &event) {
                const auto &popUp = static_cast<const PopUpWindowEvent &>(event);
                notices.append({popUp.type(), {}, qvariant_cast<QWidget *>(popUp.popup()), popUp.relatedObject(),
                                popUp.position(), popUp.data()});
            });
        }
    }

    QStringList types() const
    {
        QStringList list;
        for (const Notice &notice : notices)
            list << notice.type;
        return list;
    }

    // The bus has to be registered before the model is requested, so that the injector can supply
    // it. The function is static because it runs while the fixture's members are still being
    // initialised.
    static ApplicationStateModel &madeBy(Injector &injector, EventDispatcher &bus)
    {
        injector.registerInstance(bus);
        injector.registerSingleton<ApplicationStateModel>();
        return injector.get<ApplicationStateModel>();
    }

    // The order of these members matters: the model is created from the bus and the injector, so
    // both must be declared before it. They are destroyed in reverse, which keeps the bus alive
    // until the injector is gone.
    EventDispatcher bus;
    Injector injector;
    ApplicationStateModel &model = madeBy(injector, bus);
    QList<Notice> notices;
    std::function<void(const QString &)> onNotice;
};

} // namespace

TEST_F(ApplicationStateModelTest, StartsWithOneEmptyScreen)
{
    // Positions lie in one flat list, two numbers per screen with the horizontal one first, while
    // the postfix list has one entry per screen. One screen therefore means two zeros and one
    // empty postfix.
    EXPECT_EQ(model.scrollPositions(), (Positions{0, 0}));
    EXPECT_EQ(model.statesPostfix(), QStringList{QString()});
    EXPECT_EQ(model.currentHorizontalScrollPosition(), 0);
    EXPECT_EQ(model.currentVerticalScrollPosition(), 0);
    EXPECT_TRUE(model.openWindows().isEmpty());
}

// The mediator confirms each push and pop before it carries it out, so the screen that registers
// during the move reads its own positions.
TEST_F(ApplicationStateModelTest, ScreenShownAgainReadsThePositionsItWasLeftAt)
{
    QList<Positions> readOnRegister;
    // Plays the mediator's part during the event, then notes what a screen registering at that
    // moment would read.
    onNotice = [&](const QString &type) {
        if (type == MoveToViewEvent::MOVE_TO_VIEW)
            model.screenPushed();
        else
            model.screenPopped();
        readOnRegister.append({model.currentHorizontalScrollPosition(), model.currentVerticalScrollPosition()});
    };
    const auto title = std::make_shared<CatalogItemVO>();
    QFrame button;

    model.moveToView(ViewUtil::DISC_QUEUE_VIEW);
    EXPECT_EQ(model.scrollPositions(), (Positions{0, 0, 0, 0}));

    // The 480 belongs to the screen being left. It is written into the top pair before the event
    // goes out, and the push then adds zeros for the new screen, so {0, 0, 0, 0} becomes {0, 0, 0,
    // 480, 0, 0}. Saving after the push would put it on the wrong screen.
    model.moveToView(ViewUtil::CATALOG_DETAILS_VIEW, QVariant::fromValue(title), &button, 0, 480);
    EXPECT_EQ(model.scrollPositions(), (Positions{0, 0, 0, 480, 0, 0}));
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[1].type, MoveToViewEvent::MOVE_TO_VIEW);
    EXPECT_EQ(notices[1].view, u"Catalog Details"_s);
    EXPECT_EQ(qvariant_cast<std::shared_ptr<CatalogItemVO>>(notices[1].data), title);
    EXPECT_EQ(notices[1].related, &button);

    // The postfix follows the same rule: "Cast" lands in the third entry, for the screen being
    // left, and the new fourth entry is empty.
    model.moveToView(ViewUtil::TITLES_BY_CATEGORY_VIEW, {}, nullptr, 30, 0, u"Cast"_s);
    EXPECT_EQ(model.statesPostfix(), (QStringList{QString(), QString(), u"Cast"_s, QString()}));

    // The first back drops the newest pair and uncovers {30, 0}; the second drops that one and
    // uncovers {0, 480}.
    model.moveBackView();
    model.moveBackView();
    EXPECT_EQ(model.scrollPositions(), (Positions{0, 0, 0, 480}));
    EXPECT_EQ(model.statesPostfix(), (QStringList{QString(), QString()}));
    EXPECT_EQ(notices.last().type, MoveToViewEvent::MOVE_TO_LAST_VIEW);
    // A back names no view, so the listener has to know which screen comes next.
    EXPECT_TRUE(notices.last().view.isNull());

    // Three pushes each read a new zero pair, then the two pops read the saved ones.
    EXPECT_EQ(readOnRegister, (QList<Positions>{{0, 0}, {0, 0}, {0, 0}, {30, 0}, {0, 480}}));
}

// Before loading completes, or on the search screen, a move shows nothing; a back that only closes a
// window shows the same screen. Neither may shift the stack, or the next back restores the wrong pair.
TEST_F(ApplicationStateModelTest, MovesAndBacksThatChangeNoScreenLeaveTheStackInStep)
{
    model.moveToView(ViewUtil::DISC_QUEUE_VIEW);
    model.screenPushed();

    // No push follows this move, so the stack keeps its two screens and only the top pair changes,
    // to {0, 300}.
    model.moveToView(ViewUtil::SEARCH_VIEW, {}, nullptr, 0, 300);
    EXPECT_EQ(model.scrollPositions(), (Positions{0, 0, 0, 300}));
    // Without a confirming pop the back is announced but removes nothing.
    model.moveBackView();
    EXPECT_EQ(model.scrollPositions(), (Positions{0, 0, 0, 300}));
    EXPECT_EQ(model.statesPostfix().size(), 2);
    EXPECT_EQ(types(), (QStringList{MoveToViewEvent::MOVE_TO_VIEW, MoveToViewEvent::MOVE_TO_VIEW,
                                    MoveToViewEvent::MOVE_TO_LAST_VIEW}));

    // Only this confirmation takes the top pair away, and the first screen's own zeros are on top
    // again.
    model.screenPopped();
    EXPECT_EQ(model.scrollPositions(), (Positions{0, 0}));
}

TEST_F(ApplicationStateModelTest, EmptyStackStaysEmptyAndReadsZero)
{
    // The first pop removes the screen the model starts with; the second finds nothing to remove
    // and must do no harm.
    model.screenPopped();
    model.screenPopped();
    EXPECT_TRUE(model.scrollPositions().isEmpty());
    EXPECT_TRUE(model.statesPostfix().isEmpty());

    model.moveBackView();
    EXPECT_EQ(types(), QStringList{MoveToViewEvent::MOVE_TO_LAST_VIEW});
    EXPECT_EQ(model.currentHorizontalScrollPosition(), 0);
    EXPECT_EQ(model.currentVerticalScrollPosition(), 0);

    // Nowhere to keep the leaving screen's positions.
    model.moveToView(ViewUtil::MAIN_MENU_VIEW, {}, nullptr, 15, 40, u"tab"_s);
    EXPECT_TRUE(model.scrollPositions().isEmpty());
    // The 15, 40 and "tab" from the move above were dropped, not held back, so the pushed screen
    // starts with zeros and an empty postfix.
    model.screenPushed();
    EXPECT_EQ(model.scrollPositions(), (Positions{0, 0}));
    EXPECT_EQ(model.statesPostfix(), QStringList{QString()});

    model.moveToView(ViewUtil::DISC_QUEUE_VIEW);
    model.screenPushed();
    // Clearing goes back to one empty screen, the starting state, and not to the empty stack that
    // popping leaves.
    model.clearStates();
    EXPECT_EQ(model.scrollPositions(), (Positions{0, 0}));
    EXPECT_EQ(model.statesPostfix(), QStringList{QString()});
}

// A name without a screen is the mediator's business; the model announces it like any other.
TEST_F(ApplicationStateModelTest, NameWithoutAScreenIsAnnouncedAsGiven)
{
    model.moveToView(ViewUtil::SETTINGS_VIEW);
    model.moveToView(u"No Such View"_s);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0].view, u"Settings"_s);
    EXPECT_EQ(notices[1].view, u"No Such View"_s);
}

TEST_F(ApplicationStateModelTest, ModalWindowLiesOnItsLayerAndLeavesBeforeIt)
{
    QDialog window;
    QFrame control;
    model.popupWindow(&window, true, ApplicationStateModel::WINDOW_POSITION_UNDER_RELATED, &control, false,
                      u"data"_s);

    ASSERT_EQ(types(), (QStringList{PopUpWindowEvent::ADD_MODAL_OVERLAY, PopUpWindowEvent::ADD_POPUP_WINDOW}));
    // A QPointer turns null when its widget is destroyed, which lets the end of the test see the
    // layer go. Its deletion is deferred, and no event loop runs here to carry it out, so the
    // posted deletes are sent by hand.
    QPointer<QWidget> layer = notices[0].popup;
    ASSERT_NE(qobject_cast<ModalLayer *>(layer), nullptr);
    EXPECT_EQ(notices[1].popup, &window);
    EXPECT_EQ(notices[1].related, &control);
    EXPECT_EQ(notices[1].position, u"underRelated"_s);
    EXPECT_EQ(notices[1].data, QVariant(u"data"_s));
    EXPECT_EQ(model.openWindows(), QList<QWidget *>{&window});
    EXPECT_EQ(model.getWindowPosition(&window), u"underRelated"_s);

    notices.clear();
    model.removeWindow(&window);
    // Removal runs in the reverse order of opening: the window leaves first, then the layer
    // beneath it.
    ASSERT_EQ(types(), (QStringList{PopUpWindowEvent::REMOVE_POPUP_WINDOW, PopUpWindowEvent::REMOVE_MODAL_OVERLAY}));
    EXPECT_EQ(notices[0].popup, &window);
    EXPECT_EQ(notices[1].popup, layer.data());
    EXPECT_TRUE(model.openWindows().isEmpty());
    EXPECT_TRUE(model.getWindowPosition(&window).isNull());

    // The layer lives only as long as its window is open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(layer.isNull());
}

TEST_F(ApplicationStateModelTest, WindowsKeepTheirOpeningOrderAndDefaultPosition)
{
    QDialog first;
    QFrame second;
    // With no further arguments the window is not modal, so no overlay is announced, and it is
    // placed at the centre of the screen.
    model.popupWindow(&first);
    model.popupWindow(&second, false, ApplicationStateModel::WINDOW_FULL_SCREEN);
    EXPECT_EQ(types(), (QStringList{PopUpWindowEvent::ADD_POPUP_WINDOW, PopUpWindowEvent::ADD_POPUP_WINDOW}));
    EXPECT_EQ(notices[0].position, u"centerScreen"_s);
    EXPECT_EQ(model.openWindows(), (QList<QWidget *>{&first, &second}));
    EXPECT_EQ(model.getWindowPosition(&first), u"centerScreen"_s);
    EXPECT_EQ(model.getWindowPosition(&second), u"fullScreen"_s);

    model.removeWindow(&first);
    // Removing the first window leaves the other in place, so the list closes up without losing
    // its order.
    EXPECT_EQ(model.openWindows(), QList<QWidget *>{&second});
}

TEST_F(ApplicationStateModelTest, UniqueWindowIsNotOpenedBesideOneOfItsClass)
{
    QDialog open;
    QDialog sameClass;
    QFrame otherClass;
    model.popupWindow(&open);
    notices.clear();

    // The window is modal as well as unique, and no notice at all may appear: the class check has
    // to come before a layer is made, or a layer would be announced without a window.
    model.popupWindow(&sameClass, true, ApplicationStateModel::WINDOW_POSITION_CENTER_SCREEN, nullptr, true);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(model.openWindows(), QList<QWidget *>{&open});
    EXPECT_TRUE(model.getWindowPosition(&sameClass).isNull());

    // The unique flag looks at the class of the open windows, not at whether one is open, so a
    // QFrame may join a QDialog.
    model.popupWindow(&otherClass, false, ApplicationStateModel::WINDOW_POSITION_CENTER_SCREEN, nullptr, true);
    EXPECT_EQ(types(), QStringList{PopUpWindowEvent::ADD_POPUP_WINDOW});

    // Without the flag a second window of a class opens.
    model.popupWindow(&sameClass);
    EXPECT_EQ(model.openWindows(), (QList<QWidget *>{&open, &otherClass, &sameClass}));
}

TEST_F(ApplicationStateModelTest, RemovingAWindowThatIsNotOpen)
{
    QDialog never;
    EXPECT_TRUE(model.getWindowPosition(&never).isNull());
    // Removing a window that was never opened is a plain no-op, with no event sent.
    model.removeWindow(&never);
    EXPECT_TRUE(notices.isEmpty());

    // A window destroyed while open is no longer announced, but its layer still goes.
    auto gone = std::make_unique<QDialog>();
    // After the reset this address serves only as a key for finding the layer. The object behind
    // it is gone, so nothing may be read through it.
    QWidget *stale = gone.get();
    model.popupWindow(stale, true);
    QPointer<QWidget> layer = notices[0].popup;
    gone.reset();
    // The destroyed window drops out of the list by itself, before removeWindow is called.
    EXPECT_TRUE(model.openWindows().isEmpty());
    notices.clear();

    model.removeWindow(stale);
    ASSERT_EQ(types(), QStringList{PopUpWindowEvent::REMOVE_MODAL_OVERLAY});
    // The layer is still alive here, because its deferred delete has not been sent yet.
    EXPECT_EQ(notices[0].popup, layer.data());
    EXPECT_TRUE(model.getWindowPosition(stale).isNull());
}

// A layer nobody can take away again would block the whole application.
TEST_F(ApplicationStateModelTest, WindowOpenedModalTwiceLeavesNoLayerBehind)
{
    QDialog window;
    model.popupWindow(&window, true);
    model.popupWindow(&window, true);
    // Each call announces an overlay and then the window, so the two layers are at index 0 and 2.
    // No removal is announced for the first layer, although it is about to be deleted.
    ASSERT_EQ(notices.size(), 4);
    // Both layers are put into QPointers before the deferred deletes run, since the bare pointer
    // in the first notice dangles afterwards.
    QPointer<QWidget> first = notices[0].popup;
    QPointer<QWidget> second = notices[2].popup;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    // A single removal is enough after two openings, and it must announce the newer layer, the one
    // still lying under the window.
    model.removeWindow(&window);
    EXPECT_EQ(notices.last().popup, second.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}
