/*
 * Runs the queue edits and fetches through the application's event wiring and checks three things
 * against each other: the requests sent, the events dispatched and the queue the model holds
 * afterwards. Tests on QueueFlow run once per side, with the side as parameter; the format switch
 * runs for discs alone. The usual course is holdQueue for a known start, answers set up before the
 * event that triggers the request, a wait for the last event or for a held queue, then settle so
 * that a request or event too many would still be counted.
 */
#include "QueueFixture.h"

#include "platform/NetworkLoader.h"
#include "utils/TransformUtil.h"
#include "webapis/vo/TitleStateItemVO.h"

using namespace Qt::StringLiterals;

namespace {

class QueueFlow : public QueueFixture, public ::testing::WithParamInterface<const QueueSide *>
{
protected:
    const QueueSide &side() const { return *GetParam(); }
    QStringList editEvents() const
    {
        // The model's change notices are taken out, so the rest can be compared as an exact order
        // of dispatch.
        QStringList types = bus.types();
        types.removeAll(ModelUpdateEvent::DISC_QUEUE_MODEL_CHANGE);
        types.removeAll(ModelUpdateEvent::INSTANT_QUEUE_MODEL_CHANGE);
        return types;
    }
};

INSTANTIATE_TEST_SUITE_P(Sides, QueueFlow, ::testing::Values(&discSide(), &instantSide()),
                         [](const auto &info) { return info.param->name.toStdString(); });

} // namespace

TEST_P(QueueFlow, TheInitialLoadDropsTheHeldQueueAndFetchesItWholeFromTheTop)
{
    holdQueue(side(), 3);
    // Moves the index off 0, so that finding 0 at the end proves a reset.
    model(side()).getIndex(2);
    loaders->answer(side().listPath, FakeReply::ok(listing(entries(side(), 40, 4), 4)));
    events().dispatchEvent(RequestDataEvent(side().initialLoad));
    // The old queue was held whole too, so waiting for a held queue alone could end before the new
    // fetch. The request is waited for first.
    ASSERT_TRUE(waitFor([&] { return !listings(side()).isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return model(side()).holdsEntireQueue(); }));

    const QVariantMap sent = sentOf(listings(side()).first());
    EXPECT_EQ(sent.value(u"start_index"_s), u"0"_s);
    EXPECT_EQ(sent.value(u"max_results"_s), u"500"_s);
    EXPECT_EQ(sent.value(u"expand"_s), u"@queue_item,@title,@box_art,@formats/@languages_and_audio"_s);
    EXPECT_EQ(heldIds(side()), (QList<int>{40, 41, 42, 43}));
    EXPECT_EQ(model(side()).index(), 0);
}

// A second initial load (a sign-in of another subscriber) does not join the fetch still out: it
// sends its own, and the first answer is never read.
TEST_P(QueueFlow, ANewInitialLoadStartsItsOwnFetch)
{
    // The first fetch answers after 80 ms with titles 10 and 11, the second at once with 70 to 72.
    // If the late answer were read, it would replace the newer queue.
    FakeReply slow = FakeReply::ok(listing(entries(side(), 10, 2), 2));
    slow.delayMs = 80;
    loaders->answer(side().listPath, slow);
    loaders->answer(side().listPath, FakeReply::ok(listing(entries(side(), 70, 3), 3)));
    events().dispatchEvent(RequestDataEvent(side().initialLoad));
    ASSERT_TRUE(waitFor([&] { return listings(side()).size() == 1; }));
    events().dispatchEvent(RequestDataEvent(side().initialLoad));
    // Checked without a wait: the second request goes out during the dispatch itself.
    EXPECT_EQ(listings(side()).size(), 2);
    ASSERT_TRUE(waitFor([&] { return model(side()).holdsEntireQueue(); }));
    QTest::qWait(150); // past the first answer's time
    EXPECT_EQ(heldIds(side()), (QList<int>{70, 71, 72}));
    EXPECT_FALSE(model(side()).loading());
}

TEST_P(QueueFlow, APageOfAHeldQueueIsCutWithoutARequest)
{
    holdQueue(side(), 60);
    // With 60 titles held, index 25 is a page of the rows 25 to 49, which the model can cut from
    // what it has.
    model(side()).getIndex(25);
    settle();
    EXPECT_TRUE(loaders->requests().isEmpty());
    EXPECT_EQ(model(side()).index(), 25);
    EXPECT_EQ(model(side()).list()->size(), 25);
    EXPECT_FALSE(model(side()).loading());
}

TEST_P(QueueFlow, AQueueLongerThanOneAnswerIsFetchedPageByPageUntilHeldWhole)
{
    // The first answer brings 500 of 700 titles, so the queue is not whole yet and the next
    // request has to start at 500. Its 200 titles complete it.
    loaders->answer(side().listPath, FakeReply::ok(listing(entries(side(), 1, 500), 700)));
    loaders->answer(side().listPath, FakeReply::ok(listing(entries(side(), 501, 200), 700, 500)));
    events().dispatchEvent(RequestDataEvent(side().initialLoad));
    ASSERT_TRUE(waitFor([&] { return model(side()).holdsEntireQueue(); }));

    ASSERT_EQ(listings(side()).size(), 2);
    EXPECT_EQ(sentOf(listings(side()).at(1)).value(u"start_index"_s), u"500"_s);
    EXPECT_EQ(model(side()).entireList()->size(), 700);
    EXPECT_EQ(model(side()).total(), 700);
    // The two answers lead to a single response event.
    EXPECT_EQ(bus.types().count(side().disc ? ServiceListResponse::DISC_RESPONSE : ServiceListResponse::INSTANT_RESPONSE), 1);
}

TEST_P(QueueFlow, TheDetailsAddAtTheBottomOrTheTopOfTheHeldQueue)
{
    struct Case
    {
        // -1 asks for the bottom, which is resolved before the post: with 12 titles held it
        // becomes 13. The 1 is sent as it stands.
        int asked;
        QString posted;
        QList<int> held;
    };
    const Case cases[] = {
        {-1, u"13"_s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99}},
        {1, u"1"_s, {99, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        holdQueue(side(), 12);
        const int position = c.posted.toInt();
        loaders->answer(side().queuePath, FakeReply::ok(posted(entry(side(), 99, position))));
        selectedTitle().setSelectedTitle(title(99));
        (side().disc ? [](SelectedTitleModel &m, int p) { m.addDiscToQueue(p); }
                     : [](SelectedTitleModel &m, int p) { m.addInstantToQueue(p); })(selectedTitle(), c.asked);
        EXPECT_TRUE(model(side()).loading());
        // This is the last event of a successful edit, so the ones before it are in the log by
        // now.
        ASSERT_TRUE(waitFor([&] { return bus.types().contains(ModelUpdateEvent::TITLE_STATE_DIRTY); }));

        ASSERT_EQ(posts(side()).size(), 1);
        EXPECT_EQ(sentOf(posts(side()).first()).value(u"position"_s), c.posted);
        EXPECT_EQ(sentOf(posts(side()).first()).value(u"title_ref"_s), titleUrl(99));
        // The details' analytics event, then the answer's.
        EXPECT_EQ(editEvents(), (QStringList{TrackEvent::EVENT, side().dirty, side().added,
                                             ModelUpdateEvent::TITLE_STATE_DIRTY}));
        EXPECT_EQ(heldIds(side()), c.held);
        EXPECT_FALSE(model(side()).loading());
        EXPECT_FALSE(selectedTitle().loading());
    }
}

TEST_P(QueueFlow, AMoveReportedAtItsOldPlaceIsPostedOnceMoreAndTheSecondAnswerIsFinal)
{
    holdQueue(side(), 5);
    // Passing the held entry makes this a move and not an add. It stands at 1 and the answers
    // report it at 1, which reads as a move that did not happen.
    const auto first = model(side()).getTitleByNetflixId(titleUrl(1));
    // The server answers twice with the entry where it stood.
    loaders->answer(side().queuePath, FakeReply::ok(posted(entry(side(), 1, 1))));
    // One repeat is allowed; the second answer is taken as it comes, even though the place is
    // still the old one.
    loaders->answer(side().queuePath, FakeReply::ok(posted(entry(side(), 1, 1))));
    events().dispatchEvent(SetDataEvent(side().setTitle, first, 1));
    ASSERT_TRUE(waitFor([&] { return bus.types().contains(ModelUpdateEvent::TITLE_STATE_DIRTY); }));
    settle();

    EXPECT_EQ(posts(side()).size(), 2);
    EXPECT_EQ(editEvents(), (QStringList{side().dirty, side().added, ModelUpdateEvent::TITLE_STATE_DIRTY}));
    EXPECT_EQ(heldIds(side()), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_P(QueueFlow, AMoveAnsweredAtTheNewPlaceIsPostedOnceAndRenumbered)
{
    holdQueue(side(), 10);
    const auto fifth = model(side()).getTitleByNetflixId(titleUrl(5));
    // The entry stood at 5 and the answer puts it at 2, so there is no reason to post again.
    // Titles 2, 3 and 4 each move down by one.
    loaders->answer(side().queuePath, FakeReply::ok(posted(entry(side(), 5, 2))));
    events().dispatchEvent(SetDataEvent(side().setTitle, fifth, 2));
    ASSERT_TRUE(waitFor([&] { return bus.types().contains(ModelUpdateEvent::TITLE_STATE_DIRTY); }));
    settle();

    EXPECT_EQ(posts(side()).size(), 1);
    EXPECT_EQ(heldIds(side()), (QList<int>{1, 5, 2, 3, 4, 6, 7, 8, 9, 10}));
    const auto &held = *model(side()).entireList();
    // Positions count from 1 while the list counts from 0. The answer named only title 5, so the
    // shifted entries must have been renumbered on this side of the network.
    for (qsizetype i = 0; i < held.size(); ++i)
        EXPECT_EQ(held.at(i)->queuePosition(), i + 1);
}

TEST_P(QueueFlow, AnAddAtTheBottomWithoutAWholeQueueIsRefusedAndTheQueueFetchedForTheNextTry)
{
    // Nothing is held yet, so the bottom has no number. The answer set here serves the fetch that
    // the refused add starts.
    loaders->answer(side().listPath, FakeReply::ok(listing(entries(side(), 1, 3), 3)));
    events().dispatchEvent(SetDataEvent(side().setTitle, title(99), -1));

    // The refusal happens during the dispatch, so neither this check nor the search for the error
    // needs a wait.
    EXPECT_TRUE(posts(side()).isEmpty());
    const auto error = std::find_if(bus.events.cbegin(), bus.events.cend(), [&](const auto &event) {
        return event->type() == side().error;
    });
    ASSERT_NE(error, bus.events.cend());
    EXPECT_EQ(static_cast<const SystemErrorEvent &>(**error).details(), side().updatingMessage);
    EXPECT_TRUE(bus.types().contains(TrackEvent::EVENT));
    // The message asks the subscriber to try again: by then the queue is held and the add goes out.
    ASSERT_TRUE(waitFor([&] { return model(side()).holdsEntireQueue(); }));
    EXPECT_FALSE(model(side()).loading());
    EXPECT_EQ(listings(side()).size(), 1);

    loaders->answer(side().queuePath, FakeReply::ok(posted(entry(side(), 99, 4))));
    // Three titles are held now, so the same request for the bottom becomes position 4.
    events().dispatchEvent(SetDataEvent(side().setTitle, title(99), -1));
    ASSERT_TRUE(waitFor([&] { return posts(side()).size() == 1; }));
    EXPECT_EQ(sentOf(posts(side()).first()).value(u"position"_s), u"4"_s);
    ASSERT_TRUE(waitFor([&] { return heldIds(side()).size() == 4; }));
    EXPECT_EQ(heldIds(side()), (QList<int>{1, 2, 3, 99}));
}

TEST_P(QueueFlow, AnEmptyAddAnswerEndsTheEditAndFetchesTheQueueAgain)
{
    holdQueue(side(), 4);
    // A success without an entry leaves the new place unknown, so the held queue cannot be updated
    // from it and is read again.
    loaders->answer(side().queuePath, FakeReply::ok(posted("")));
    loaders->answer(side().listPath, FakeReply::ok(listing(entries(side(), 1, 5), 5)));
    events().dispatchEvent(SetDataEvent(side().setTitle, title(5), -1));
    ASSERT_TRUE(waitFor([&] { return !listings(side()).isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return model(side()).holdsEntireQueue(); }));

    EXPECT_EQ(heldIds(side()), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(bus.types().contains(side().added));
    EXPECT_TRUE(bus.types().contains(side().dirty));
    EXPECT_FALSE(model(side()).loading());
}

TEST_P(QueueFlow, EditsWaitForTheOneInFlightInsteadOfCancellingIt)
{
    holdQueue(side(), 6);
    // The add at 7, one past the six held, stays out for 100 ms. The removal is dispatched in that
    // time, and the check after 30 ms must find it not yet sent.
    FakeReply slow = FakeReply::ok(posted(entry(side(), 99, 7)));
    slow.delayMs = 100;
    loaders->answer(side().queuePath, slow);
    loaders->answer(u"/available/2"_s, FakeReply::ok("<status><status_code>200</status_code></status>"));
    events().dispatchEvent(SetDataEvent(side().setTitle, title(99), -1));
    events().dispatchEvent(SetDataEvent(side().removeTitle, title(2)));
    QTest::qWait(30);
    EXPECT_TRUE(loaders->requestsTo(u"/available/2"_s).isEmpty()) << "the removal waits for the post";
    ASSERT_TRUE(waitFor([&] { return bus.types().contains(side().removed); }));
    settle();

    // Both edits came through.
    EXPECT_EQ(heldIds(side()), (QList<int>{1, 3, 4, 5, 6, 99}));
    EXPECT_EQ(bus.types().count(ModelUpdateEvent::TITLE_STATE_DIRTY), 2);
}

TEST_P(QueueFlow, AStaleETagDropsTheHeldQueueAndFetchesItAgain)
{
    holdQueue(side(), 3);
    // 412 is the HTTP answer for a failed precondition: the etag no longer fits the server's
    // queue. What is held is therefore out of date and gets fetched again, not patched.
    loaders->answer(side().queuePath, FakeReply::httpError(412));
    loaders->answer(side().listPath, FakeReply::ok(listing(entries(side(), 1, 4), 4)));
    events().dispatchEvent(SetDataEvent(side().setTitle, title(4), 1));
    ASSERT_TRUE(waitFor([&] { return !listings(side()).isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return model(side()).holdsEntireQueue(); }));

    EXPECT_EQ(heldIds(side()), (QList<int>{1, 2, 3, 4}));
    const auto errors = std::count_if(bus.events.begin(), bus.events.end(), [&](const auto &event) {
        const auto *error = dynamic_cast<const SystemErrorEvent *>(event.get());
        return error && error->details() == side().updatingMessage;
    });
    EXPECT_EQ(errors, 1);
}

// The service may have carried out an edit that got no answer: the queue is fetched again, ahead
// of the edit that waits, and the held queue is the server's. A refused connection sent nothing.
TEST_P(QueueFlow, AnEditThatGotNoAnswerFetchesTheQueueAgainBeforeTheNextEdit)
{
    const struct
    {
        const char *name;
        FakeReply reply;
        // Whether the outcome is unknown and the queue must be read again. A timeout, a closed
        // connection or an unreadable answer may follow an edit the server carried out; an
        // unreachable server cannot have done so.
        bool fetched;
    } cases[] = {
        {"timed out", FakeReply::noConnection(NetworkLoader::TimeoutText), true},
        {"connection closed", FakeReply::noConnection(NetworkLoader::ClosedText), true},
        {"answer unreadable", FakeReply::ok("<status><unclosed"), true},
        {"refused connection", FakeReply::noConnection(NetworkLoader::UnreachableText), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        holdQueue(side(), 3);
        loaders->clear();
        bus.events.clear();
        FakeReply slow = c.reply;
        slow.delayMs = 50;
        loaders->answer(side().queuePath, slow);
        // The add went in at the top.
        loaders->answer(side().listPath,
                        FakeReply::ok(listing(entries(side(), 4, 1) + entries(side(), 1, 3), 4)));
        loaders->answer(u"/available/2"_s, FakeReply::ok("<status><status_code>200</status_code></status>"));
        events().dispatchEvent(SetDataEvent(side().setTitle, title(4), 1));
        events().dispatchEvent(SetDataEvent(side().removeTitle, title(2)));
        ASSERT_TRUE(waitFor([&] { return bus.types().contains(side().removed); }));
        settle();

        const auto order = [&] {
            QStringList kinds;
            for (const Loader::Request &request : loaders->requests()) {
                const QString path = request.url.path();
                // The kind is read from the end of the path. A removal ends in its id, so it
                // matches neither of the side's two paths.
                kinds << (path.endsWith(side().queuePath) ? u"post"_s
                          : path.endsWith(side().listPath) ? u"fetch"_s
                                                           : u"removal"_s);
            }
            return kinds;
        };
        EXPECT_EQ(order(), c.fetched ? (QStringList{u"post"_s, u"fetch"_s, u"removal"_s})
                                     : (QStringList{u"post"_s, u"removal"_s}));
        // After a fetch title 4 is on top, and the removal of 2 leaves 4, 1, 3. With the
        // connection refused, the add left no trace and 1, 2, 3 becomes 1, 3.
        EXPECT_EQ(heldIds(side()), c.fetched ? (QList<int>{4, 1, 3}) : (QList<int>{1, 3}));

        // The service may carry out the unanswered add only after that fetch: the next edit
        // taken fetches the queue once more before it goes out.
        loaders->clear();
        loaders->answer(side().listPath, FakeReply::ok(listing(entry(side(), 4, 1) + entry(side(), 1, 2)
                                                                   + entry(side(), 3, 3), 3)));
        loaders->answer(u"/available/3"_s, FakeReply::ok("<status><status_code>200</status_code></status>"));
        // This removal comes after a successful one, and still the unanswered add leads to one
        // more fetch ahead of it. The refused connection leaves no such doubt, so there the
        // removal goes out alone.
        events().dispatchEvent(SetDataEvent(side().removeTitle, title(3)));
        ASSERT_TRUE(waitFor([&] { return loaders->requestsTo(u"/available/3"_s).size() == 1; }));
        settle();
        EXPECT_EQ(order(), c.fetched ? (QStringList{u"fetch"_s, u"removal"_s}) : (QStringList{u"removal"_s}));
    }
}

TEST_P(QueueFlow, AFaultIsTrackedFlaggedAndShownInTheOrderOfItsSide)
{
    struct Case
    {
        const char *name;
        std::function<void()> start;
        bool edit;
    };
    const Case cases[] = {
        {"fetch", [&] { events().dispatchEvent(RequestDataEvent(side().initialLoad)); }, false},
        {"post", [&] { events().dispatchEvent(SetDataEvent(side().setTitle, title(9), 1)); }, true},
        {"removal", [&] { events().dispatchEvent(SetDataEvent(side().removeTitle, title(2))); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        holdQueue(side(), 3);
        loaders->setFallback([](const Loader::Request &) { return FakeReply::httpError(500); });
        c.start();
        ASSERT_TRUE(waitFor([&] { return bus.types().contains(side().error); }));
        settle();
        // The next case begins with a fetch that has to succeed, so the failing answer must not
        // remain in place.
        loaders->setFallback(nullptr);

        // The order differs between the sides: discs track the fault before the dirty notice,
        // instant titles after it. The error shown comes after both.
        QStringList expected = side().disc ? QStringList{TrackEvent::EVENT, side().dirty, side().error}
                                           : QStringList{side().dirty, TrackEvent::EVENT, side().error};
        const bool removal = std::string(c.name) == "removal";
        // A failed removal also sends the title state notice, whose value is checked below to be
        // the address of entry 2. A failed post sends none.
        if (removal)
            expected << ModelUpdateEvent::TITLE_STATE_DIRTY;
        EXPECT_EQ(editEvents(), expected);
        const auto *track = dynamic_cast<const TrackEvent *>(bus.events.front().get());
        if (side().disc && track) {
            EXPECT_EQ(track->category(), u"Fault"_s);
            EXPECT_EQ(track->action(), side().error);
        }
        for (const auto &event : bus.events) {
            if (const auto *error = dynamic_cast<const SystemErrorEvent *>(event.get())) {
                // A fetch shows the fault's own text, as mapped for the user.
                EXPECT_EQ(error->details(), c.edit ? side().updatingMessage
                                                   : TransformUtil::transformErrorDetailToError(error->fault()));
                // Two empty texts would also be equal, so the comparison above needs this check
                // beside it.
                EXPECT_NE(error->details(), QString());
            }
            if (const auto *dirty = dynamic_cast<const ModelUpdateEvent *>(event.get());
                dirty && dirty->type() == ModelUpdateEvent::TITLE_STATE_DIRTY) {
                EXPECT_EQ(dirty->value().toString(), entryUrl(side(), 2));
            }
        }
        EXPECT_FALSE(model(side()).loading());
    }
}

TEST_P(QueueFlow, AFaultBeforeAnyRequestSendsNoTitleStateNotice)
{
    holdQueue(side(), 3);
    // Without a user the removal fails before a request exists. That is the difference from a
    // removal the server answers with a fault, which does send the title state notice.
    storage().setUser(nullptr);
    events().dispatchEvent(SetDataEvent(side().removeTitle, title(2)));
    ASSERT_TRUE(waitFor([&] { return bus.types().contains(side().error); }));
    EXPECT_FALSE(bus.types().contains(ModelUpdateEvent::TITLE_STATE_DIRTY));
    EXPECT_TRUE(loaders->requests().isEmpty());

    // The queue is free again for the next call.
    storage().setUser(subscriber());
    loaders->answer(u"/available/3"_s, FakeReply::ok("<status><status_code>200</status_code></status>"));
    // A failed edit must release the queue; otherwise this removal would wait behind it for good.
    // The result 1, 2 also shows that the failed removal took nothing away.
    events().dispatchEvent(SetDataEvent(side().removeTitle, title(3)));
    ASSERT_TRUE(waitFor([&] { return bus.types().contains(side().removed); }));
    EXPECT_EQ(heldIds(side()), (QList<int>{1, 2}));
}

// A title the held queue lacks is removed by the entry of its own state; with none, its state is reset.
TEST_P(QueueFlow, ARemovalOfATitleMissingFromTheHeldQueueFallsBackToItsStateEntry)
{
    holdQueue(side(), 3);
    auto stated = title(50);
    stated->titleState() = std::make_shared<TitleStateVO>();
    stated->titleState()->titleStates = makeSharedList<TitleStateItemVO>();
    // Both sides get an entry for title 50, so a removal that took the wrong one would go to the
    // other queue's address and fail the comparison below.
    for (const bool disc : {true, false}) {
        auto item = std::make_shared<TitleStateItemVO>();
        item->isDisc = disc;
        item->isInstant = !disc;
        item->queueId = UserUrl + (disc ? u"/queues/disc/available/50"_s : u"/queues/instant/available/50"_s);
        stated->titleState()->titleStates->append(item);
    }
    selectedTitle().setSelectedTitle(stated);
    loaders->answer(u"/available/50"_s, FakeReply::ok("<status><status_code>200</status_code></status>"));
    events().dispatchEvent(SetDataEvent(side().removeTitle, stated));
    ASSERT_TRUE(waitFor([&] { return bus.types().contains(side().removed); }));
    ASSERT_EQ(loaders->requests().size(), 1);
    EXPECT_EQ(addressOf(loaders->requests().first()), entryUrl(side(), 50));
    EXPECT_TRUE(stated->titleState()) << "the state is kept";

    loaders->clear();
    auto unknown = title(60);
    // A state without a list of entries offers no address to remove, so nothing can be sent and
    // the state is dropped instead.
    unknown->titleState() = std::make_shared<TitleStateVO>();
    selectedTitle().setSelectedTitle(unknown);
    events().dispatchEvent(SetDataEvent(side().removeTitle, unknown));
    settle();
    EXPECT_TRUE(loaders->requests().isEmpty());
    EXPECT_FALSE(unknown->titleState()) << "reset";
}

TEST_P(QueueFlow, AConfirmedEditMarksTheSelectedTitleQueuedOnlyWhenItIsThatTitle)
{
    auto selected = title(7);
    selected->titleState() = std::make_shared<TitleStateVO>();
    selectedTitle().setSelectedTitle(selected);
    auto other = std::make_shared<QueueItemVO>();
    other->netflixId() = titleUrl(8);
    // Title 8 is not the selected one, so the flag stays off. The notice for 7 then sets this
    // side's flag and leaves the other side's alone.
    events().dispatchEvent(SetDataEvent(side().dirty, other));
    EXPECT_FALSE(side().disc ? selected->titleState()->isInDiscQueue : selected->titleState()->isInInstantQueue);

    auto same = std::make_shared<QueueItemVO>();
    same->netflixId() = titleUrl(7);
    events().dispatchEvent(SetDataEvent(side().dirty, same));
    EXPECT_TRUE(side().disc ? selected->titleState()->isInDiscQueue : selected->titleState()->isInInstantQueue);
    EXPECT_FALSE(side().disc ? selected->titleState()->isInInstantQueue : selected->titleState()->isInDiscQueue);
}

TEST_F(QueueFixture, AFormatSwitchPostsTheEntryAtItsOwnPlaceOnce)
{
    holdQueue(discSide(), 3);
    const auto second = model(discSide()).getTitleByNetflixId(titleUrl(2));
    // The answer reports the entry at 2, where it already stood. For a move that would cause a
    // second post; a format switch is meant to keep its place, so one post is final.
    loaders->answer(discSide().queuePath, FakeReply::ok(posted(entry(discSide(), 2, 2))));
    events().dispatchEvent(SetDataEvent(SetDataEvent::CHANGE_TITLE_TYPE, second, u"Blu-ray"_s));
    ASSERT_TRUE(waitFor([&] { return bus.types().contains(ModelUpdateEvent::TITLE_STATE_DIRTY); }));
    settle();

    ASSERT_EQ(posts(discSide()).size(), 1);
    const QVariantMap sent = sentOf(posts(discSide()).first());
    EXPECT_EQ(sent.value(u"position"_s), u"2"_s);
    EXPECT_EQ(sent.value(u"format"_s), u"Blu-ray"_s);
    EXPECT_EQ(heldIds(discSide()), (QList<int>{1, 2, 3}));
}
