/*
 * Runs the sign-in and sign-out session for tests and keeps a trace of it. Request events on the
 * bus start the mapped commands, which work with the models and AuthService taken from the
 * injector, while a listener writes each traced event to a list of steps and keeps a copy of it.
 * Tests prepare the stored state and the network answers with the helpers here, dispatch an event,
 * wait for a step and then compare the trace. The injector and the command map are rebuilt for
 * each run, but the bus stays for the life of the fixture.
 */
#pragma once

#include "webapis/ServiceFixture.h"

#include "controllers/auth/GetAccessTokenCommand.h"
#include "controllers/auth/GetTokenCommand.h"
#include "controllers/auth/GetUserCommand.h"
#include "controllers/auth/LogoutUserCommand.h"
#include "controllers/auth/NeedsLoginCommand.h"
#include "events/ModelUpdateEvent.h"
#include "events/MoveToViewEvent.h"
#include "events/RequestDataEvent.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/CommandMap.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/ApplicationStateModel.h"
#include "models/AuthenticationModel.h"
#include "services/AuthService.h"
#include "webapis/oauth/URLEncoding.h"

#include <QStringList>

#include <memory>

// The session wired as the context wires it, over the fake network. The two queue preloads are
// played by a stand-in that sets its page within the request, as a queue held in memory does;
// queueAnswers switches that off to leave a preload hanging.
class SessionFixture : public ServiceFixture
{
protected:
    static inline const QString MakerBase = QStringLiteral("http://maker.test");
    static inline const QString AppKey = QStringLiteral("h3tqpm7vz9nrb4kdj6cxs2wf");
    static inline const QString AppSecret = QStringLiteral("PdRqTmEyLc");

    void SetUp() override
    {
        ServiceFixture::SetUp();
        installEnvironment({{Configuration::ConsumerKey, AppKey},
                            {Configuration::ConsumerSecret, AppSecret},
                            {Configuration::MakerBase, MakerBase}});
        // Heard first, so each step is recorded before what it sets off.
        for (const QString &type : traced())
            bus.addEventListener(type, &trace, [this](const Event &event) { record(event); });
        // Held by pointer, like the command map, so that TearDown can destroy it at a chosen
        // moment and restart can build a new one.
        injector = std::make_unique<Injector>();
        injector->registerInstance(bus);
        injector->registerSingleton<KeyValueStore>(
                [this](Injector &) { return std::make_unique<KeyValueStore>(QStringLiteral("vandry"), dir.path()); });
        injector->registerSingleton<AuthenticationModel>();
        injector->registerSingleton<ApplicationStateModel>();
        injector->registerSingleton<AuthService>();
        commands = std::make_unique<CommandMap>(bus, *injector);
        commands->mapEvent<GetTokenCommand, RequestDataEvent>(RequestDataEvent::GET_TOKEN);
        commands->mapEvent<GetAccessTokenCommand, RequestDataEvent>(RequestDataEvent::GET_ACCESS_TOKEN);
        commands->mapEvent<GetUserCommand, RequestDataEvent>(RequestDataEvent::GET_USER);
        commands->mapEvent<LogoutUserCommand, RequestDataEvent>(RequestDataEvent::LOGOUT_USER);
        commands->mapEvent<NeedsLoginCommand, ModelUpdateEvent>(ModelUpdateEvent::NEEDS_LOGIN);

        // The flag is read when the request arrives, so a test can switch it off after SetUp. The
        // answer is dispatched inside the request, and since the trace listens first, the steps
        // show the request and then the model change.
        bus.addEventListener(RequestDataEvent::INITIAL_LOAD_DISC_QUEUE_DATA, this, [this](const Event &) {
            if (queueAnswers)
                bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::DISC_QUEUE_MODEL_CHANGE, {}));
        });
        bus.addEventListener(RequestDataEvent::INITIAL_LOAD_INSTANT_QUEUE_DATA, this, [this](const Event &) {
            if (queueAnswers)
                bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::INSTANT_QUEUE_MODEL_CHANGE, {}));
        });
    }

    void TearDown() override
    {
        // The map was built over the injector and must not outlive it.
        commands.reset();
        injector.reset(); // the service objects go before the credential store
        ServiceFixture::TearDown();
    }

    // A new run over empty stores, for the next case of a table.
    void restart()
    {
        // Ending on SetUp leaves the fixture built, so the TearDown that the test framework calls
        // later still has its counterpart.
        TearDown();
        SetUp();
        // Emptied only after SetUp, because appStore() needs the new injector.
        storage().logout();
        appStore().clear();
        loaders->clear();
        // The trace is cleared last, so that nothing recorded during the set-up or the emptying
        // counts for the next case. queueAnswers is not touched and keeps the value the last case
        // gave it.
        steps.clear();
        events.clear();
    }

    // The reference is good until the next restart or TearDown, which destroy the injector that
    // owns the model.
    AuthenticationModel &model() { return injector->get<AuthenticationModel>(); }
    KeyValueStore &appStore() { return injector->get<KeyValueStore>(); }

    static QStringList traced()
    {
        // A type missing from this list is never recorded: waitForStep cannot see it and lastOf
        // returns null for it.
        return {ModelUpdateEvent::TOKEN_MODEL_LOADING_CHANGE, ModelUpdateEvent::TOKEN_MODEL_CHANGE,
                ModelUpdateEvent::ACCESS_TOKEN_MODEL_LOADING_CHANGE, ModelUpdateEvent::ACCESS_TOKEN_MODEL_CHANGE,
                ModelUpdateEvent::USER_MODEL_LOADING_CHANGE, ModelUpdateEvent::USER_MODEL_CHANGE,
                ModelUpdateEvent::NEEDS_LOGIN, ModelUpdateEvent::LOADING_COMPLETE, ModelUpdateEvent::LOGOUT_COMPLETE,
                ModelUpdateEvent::DISC_QUEUE_MODEL_CHANGE, ModelUpdateEvent::INSTANT_QUEUE_MODEL_CHANGE,
                RequestDataEvent::GET_TOKEN, RequestDataEvent::GET_ACCESS_TOKEN, RequestDataEvent::GET_USER,
                RequestDataEvent::LOGOUT_USER, RequestDataEvent::INITIAL_LOAD_DISC_QUEUE_DATA,
                RequestDataEvent::INITIAL_LOAD_INSTANT_QUEUE_DATA, SetDataEvent::CLEAR_MODELS,
                SystemErrorEvent::AUTH_ERROR, MoveToViewEvent::MOVE_TO_VIEW, TrackEvent::EVENT};
    }

    // Types in order; a loading notice carries its flag ("userModelLoadingChange=1"), a move its view.
    void record(const Event &event)
    {
        QString entry = event.type();
        // Both tests are needed: other model updates, such as USER_MODEL_CHANGE, are the same
        // class but stay without a flag.
        if (const auto *update = dynamic_cast<const ModelUpdateEvent *>(&event);
            update && event.type().endsWith(QStringLiteral("LoadingChange")))
            entry += u'=' + QString::number(update->value().toBool());
        if (const auto *move = dynamic_cast<const MoveToViewEvent *>(&event))
            entry += u'=' + move->view();
        steps.append(entry);
        // Cloned because the event may be a temporary that ends with its dispatch. Both lists grow
        // together, so the same index means the same event in each.
        events.push_back(event.clone());
    }
    template<class E>
    const E *lastOf(const QString &type) const
    {
        // Searches from the newest back and stops at the first match of the type. The result is
        // null if there is none, or if that event is not an E; older ones are not tried then. The
        // pointer belongs to events and ends when that is cleared.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)->type() == type)
                return dynamic_cast<const E *>(it->get());
        return nullptr;
    }
    // Compares whole entries, so a loading step must be given with its flag. A step recorded
    // before the call matches as well.
    bool waitForStep(const QString &step) { return waitFor([&] { return steps.contains(step); }); }

    static QByteArray tokenAnswer(const QString &requestToken = QStringLiteral("rt1"))
    {
        // The login address has a query of its own, so it is encoded to remain a single value of
        // this answer. The request token appears twice, as oauth_token and inside that address.
        return "oauth_token=" + requestToken.toLatin1() + "&oauth_token_secret=rs1&application_name=Vandry&login_url="
             + URLEncoding::encode(WebSite + QStringLiteral("/oauth/login?oauth_token=") + requestToken).toLatin1();
    }
    static QByteArray accessAnswer(const QByteArray &userId = "u1")
    {
        // An empty id leaves the whole user_id parameter out instead of sending it blank. The
        // default gives "oauth_token=at1&oauth_token_secret=as1&user_id=u1".
        return "oauth_token=at1&oauth_token_secret=as1" + (userId.isEmpty() ? QByteArray() : "&user_id=" + userId);
    }
    static QByteArray userRecord(const QByteArray &userId, int discs)
    {
        // The id goes in unescaped, so it must hold no XML markup characters.
        return "<user><user_id>" + userId + "</user_id><first_name>F</first_name><account_max_number_of_discs>"
             + QByteArray::number(discs) + "</account_max_number_of_discs></user>";
    }
    // The client holds an access token, as after an earlier run's sign-in.
    void holdAccessToken(const QString &userId = QStringLiteral("u1"))
    {
        // at0 and as0 differ from the at1 and as1 of accessAnswer, so a test can tell a token held
        // before from one newly granted.
        storage().setToken(QStringLiteral("at0"));
        storage().setTokenSecret(QStringLiteral("as0"));
        storage().setUserId(userId);
    }
    void storeApplicationUser(const QString &userId)
    {
        // Only the id is filled in; the record is stored under the model's own key.
        NetflixUser user;
        user.userId = userId;
        appStore().setValue(AuthenticationModel::APPLICATION_USER, user.toRecord());
    }
    int requestsTo(const QString &path) const { return int(loaders->requestsTo(path).size()); }

    EventDispatcher bus;
    std::unique_ptr<Injector> injector;
    std::unique_ptr<CommandMap> commands;
    bool queueAnswers = true;
    // Only its address is used: it names the recording listeners on the bus, apart from the
    // preload listeners registered under this.
    const char trace = 0;
    QStringList steps;
    std::vector<std::unique_ptr<Event>> events;
};
