/*
 * Checks that event objects carry their payload unchanged through clone(), give fixed defaults for
 * arguments left out, and let go of a related control that has been destroyed. Each clone check
 * builds an event with values other than the defaults, copies it through cloneOf() and reads the
 * fields back from the copy, so a field forgotten in a clone() shows up as a difference.
 */
#include "events/ModelUpdateEvent.h"
#include "events/MoveToViewEvent.h"
#include "events/PopUpWindowEvent.h"
#include "events/RequestDataEvent.h"
#include "events/ServiceListResponse.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "webapis/vo/QueueItemVO.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The clone must be of the same class, with the same type, or a listener would drop it.
template<class E>
std::unique_ptr<E> cloneOf(const E &event)
{
    // typeid on the dereferenced pointer gives the class of the object itself, so a clone()
    // inherited from a base class, which would build a base object, fails here. Ownership then
    // moves from the base pointer to the returned one.
    std::unique_ptr<Event> copy = event.clone();
    EXPECT_EQ(typeid(*copy), typeid(E));
    EXPECT_EQ(copy->type(), event.type());
    return std::unique_ptr<E>(dynamic_cast<E *>(copy.release()));
}

} // namespace

TEST(EventPayload, LeftOutFieldsArriveAsTheirDefaults)
{
    const RequestDataEvent request(RequestDataEvent::GET_DISC_QUEUE_DATA);
    EXPECT_EQ(request.startIndex(), 0);
    EXPECT_FALSE(request.term().isValid());

    const SetDataEvent set(SetDataEvent::CLEAR_MODELS);
    EXPECT_EQ(set.catalogItem(), nullptr);
    EXPECT_FALSE(set.value().isValid());

    const SystemErrorEvent error(SystemErrorEvent::AUTH_ERROR, ServiceFault(u"code"_s, u"string"_s));
    // isNull() is stricter than isEmpty(): a field set to an empty string would fail, so left out
    // and empty stay distinguishable.
    EXPECT_TRUE(error.details().isNull());

    const TrackEvent track(TrackEvent::PAGE, u"Main Menu"_s);
    EXPECT_TRUE(track.action().isNull());
    EXPECT_TRUE(track.label().isNull());
    // NaN marks a missing value and leaves 0 usable as a real one. It compares unequal even to
    // itself, so only isnan() can test for it.
    EXPECT_TRUE(std::isnan(track.value()));

    QLabel window;
    // The explicit QWidget * makes the variant hold that pointer type rather than QLabel *,
    // matching the type the clone test asks for when it reads the popup back.
    const PopUpWindowEvent popUp(PopUpWindowEvent::ADD_POPUP_WINDOW, QVariant::fromValue<QWidget *>(&window));
    EXPECT_EQ(popUp.relatedObject(), nullptr);
    EXPECT_EQ(popUp.position(), u"centerScreen"_s);
    EXPECT_FALSE(popUp.data().isValid());

    const MoveToViewEvent back(MoveToViewEvent::MOVE_TO_LAST_VIEW);
    EXPECT_TRUE(back.view().isNull());
    EXPECT_FALSE(back.data().isValid());
    EXPECT_EQ(back.relatedObject(), nullptr);
}

TEST(EventPayload, CloneKeepsClassTypeAndPayload)
{
    // A derived record keeps its class and stays the same shared record in the copy.
    const auto entry = std::make_shared<QueueItemVO>();
    entry->id() = u"http://api.test/users/u1/queues/disc/available/1/70011111"_s;
    // Shares ownership with entry under the base type. The variants below are filled from this
    // pointer so that they hold exactly the type qvariant_cast asks for.
    const std::shared_ptr<CatalogItemVO> item = entry;
    QLabel control;
    QLabel window;

    {
        const RequestDataEvent event(RequestDataEvent::GET_TITLE_STATE_DATA, 75, QVariant::fromValue(item));
        const auto copy = cloneOf(event);
        EXPECT_EQ(copy->startIndex(), 75);
        // Comparing shared pointers compares addresses, so an equal but separate record would
        // fail. The copy is shallow: a change to the record is seen through both events.
        EXPECT_EQ(qvariant_cast<std::shared_ptr<CatalogItemVO>>(copy->term()), item);
    }
    {
        const SetDataEvent event(SetDataEvent::SET_TITLE_TO_DISC_QUEUE, item, -1);
        const auto copy = cloneOf(event);
        EXPECT_EQ(copy->catalogItem(), item);
        // The record is still a QueueItemVO behind the base pointer, so a listener can cast down
        // to it after the copy.
        EXPECT_NE(std::dynamic_pointer_cast<QueueItemVO>(copy->catalogItem()), nullptr);
        EXPECT_EQ(copy->value(), QVariant(-1));
    }
    {
        // The three numbers differ, so a clone that swapped two of them would be caught: 212
        // results in all, index 25, 50 to a page.
        const ServiceListResponse event(ServiceListResponse::DISC_RESPONSE, {QVariant::fromValue(item)}, 212, 25, 50);
        const auto copy = cloneOf(event);
        // An ASSERT, because first() on an empty list below would be undefined.
        ASSERT_EQ(copy->results().size(), 1);
        EXPECT_EQ(qvariant_cast<std::shared_ptr<CatalogItemVO>>(copy->results().first()), item);
        EXPECT_EQ(copy->numberOfResults(), 212);
        EXPECT_EQ(copy->currentIndex(), 25);
        EXPECT_EQ(copy->resultsPerPage(), 50);
    }
    {
        const SystemErrorEvent event(SystemErrorEvent::DISC_QUEUE_ERROR,
                                     ServiceFault(u"412"_s, u"Precondition Failed"_s, u"Queue changed"_s),
                                     u"Disc Queue Updating."_s);
        const auto copy = cloneOf(event);
        EXPECT_EQ(copy->fault().faultCode(), u"412"_s);
        EXPECT_EQ(copy->fault().faultDetail(), u"Queue changed"_s);
        EXPECT_EQ(copy->details(), u"Disc Queue Updating."_s);
    }
    {
        const ModelUpdateEvent event(ModelUpdateEvent::DISC_QUEUE_DIRTY, true);
        const auto copy = cloneOf(event);
        EXPECT_EQ(copy->value(), QVariant(true));
    }
    {
        const TrackEvent event(TrackEvent::EVENT, u"Disc Queue"_s, u"GetNext"_s, u"Next"_s, 25);
        const auto copy = cloneOf(event);
        EXPECT_EQ(copy->category(), u"Disc Queue"_s);
        EXPECT_EQ(copy->action(), u"GetNext"_s);
        EXPECT_EQ(copy->label(), u"Next"_s);
        // Exact comparison works here, as 25 has an exact floating-point form.
        EXPECT_EQ(copy->value(), 25);
    }
    {
        // The position is deliberately not "centerScreen", the default, so a clone that dropped it
        // would not pass by chance.
        const PopUpWindowEvent event(PopUpWindowEvent::ADD_POPUP_WINDOW, QVariant::fromValue<QWidget *>(&window),
                                     &control, u"underRelated"_s, u"payload"_s);
        const auto copy = cloneOf(event);
        EXPECT_EQ(qvariant_cast<QWidget *>(copy->popup()), &window);
        EXPECT_EQ(copy->relatedObject(), &control);
        EXPECT_EQ(copy->position(), u"underRelated"_s);
        EXPECT_EQ(copy->data(), QVariant(u"payload"_s));
    }
    {
        const MoveToViewEvent event(MoveToViewEvent::MOVE_TO_VIEW, u"Catalog Details"_s, QVariant::fromValue(item),
                                    &control);
        const auto copy = cloneOf(event);
        EXPECT_EQ(copy->view(), u"Catalog Details"_s);
        EXPECT_EQ(qvariant_cast<std::shared_ptr<CatalogItemVO>>(copy->data()), item);
        // The same control, not a copy of it: events refer to widgets and leave their lifetime to
        // others.
        EXPECT_EQ(copy->relatedObject(), &control);
    }
}

// A kept copy must not hand out a control that has been destroyed since.
TEST(EventPayload, KeptCopyForgetsADestroyedControl)
{
    // Held by a unique_ptr so that the test can destroy it while the copy is still alive.
    auto control = std::make_unique<QLabel>();
    const MoveToViewEvent move(MoveToViewEvent::MOVE_TO_VIEW, u"Main Menu"_s, {}, control.get());
    // Copied while the control still exists, so the copy starts with a valid reference and has to
    // notice the destruction itself.
    const auto kept = move.clone();
    control.reset();
    // A plain pointer would still hold the old address here and compare unequal to null. The copy
    // needs a reference that clears itself when the control goes, and a listener has to be ready
    // for null.
    EXPECT_EQ(static_cast<const MoveToViewEvent &>(*kept).relatedObject(), nullptr);
}
