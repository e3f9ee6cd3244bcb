#pragma once

#include "support/ScreenFixture.h"
#include "support/SignedInStandIn.h"

#include "events/MoveToViewEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/MediatorMap.h"
#include "models/AuthenticationModel.h"
#include "platform/KeyValueStore.h"
#include "webapis/vo/NetflixUser.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

// The tablet's screens in a window of the given size, over the stand-in (the maker's pages, and
// the service for a real sign-in). The session starts with the subscriber given, or none.
class TabletScreens : public SignedInStandIn
{
protected:
    static inline const QStringList Landscape{QStringLiteral("--size"), QStringLiteral("1280x800")};
    static inline const QStringList Portrait{QStringLiteral("--size"), QStringLiteral("800x1280")};

    struct Move
    {
        QString view;
        QVariant data;
        QPointer<QWidget> related;
    };

    void TearDown() override
    {
        screens.reset();
        SignedInStandIn::TearDown();
    }

    // discs: the subscriber's disc allowance, none for no subscriber.
    void open(const QStringList &device, std::optional<int> discs = std::nullopt)
    {
        screens.reset();
        screens = std::make_unique<ScreenFixture>(device);
        // The session reads its subscriber from the application store when it is made.
        KeyValueStore &store = screens->injector().get<KeyValueStore>();
        store.clear();
        if (discs) {
            NetflixUser user;
            user.userId = QStringLiteral("u-tablet");
            user.accountMaxNumberOfDiscs = *discs;
            store.setValue(AuthenticationModel::APPLICATION_USER, user.toRecord());
        }
        ASSERT_EQ(session().user() != nullptr, discs.has_value());
        moves.clear();
        pages.clear();
        screens->bus().addEventListener(MoveToViewEvent::MOVE_TO_VIEW, this, [this](const Event &event) {
            const auto &move = static_cast<const MoveToViewEvent &>(event);
            moves.append({move.view(), move.data(), move.relatedObject()});
            onMove();
        });
        screens->bus().addEventListener(TrackEvent::PAGE, this, [this](const Event &event) {
            pages.append(static_cast<const TrackEvent &>(event).category());
        });
    }

    template<class M, class V>
    M *mediatorOf(V *view)
    {
        return dynamic_cast<M *>(screens->context.mediatorMap().mediatorFor(view));
    }

    AuthenticationModel &session() { return screens->injector().get<AuthenticationModel>(); }

    std::unique_ptr<ScreenFixture> screens;
    QList<Move> moves;
    QStringList pages;
    // Runs inside each move's dispatch.
    std::function<void()> onMove = [] {};
};
