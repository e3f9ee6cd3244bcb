/*
 * Runs service calls from fetch to the delivered event against scripted replies. A test queues
 * replies on loaders under a part of the address, calls fetch on a ProbeService, then waits for
 * log to collect the events; replies queued under the same part are served in order. Tokens, user,
 * ETags and the clock offset live in the shared storage, so a value set there affects later calls
 * of other service objects too. Tests that make several calls clear log.events in between, because
 * an event left from an earlier round would satisfy the next wait.
 */
#include "ProbeService.h"
#include "ServiceFixture.h"

#include "platform/Log.h"
#include "webapis/events/HttpStatusEvent.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/oauth/URLEncoding.h"

#include <QLoggingCategory>

#include <pugixml.hpp>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

const QString kQueue = u"discQueue"_s;
const QString kQueueResult = u"discQueueResult"_s;

QVariantMap decodedPairs(const QString &query)
{
    QVariantMap values;
    // The query is split into pairs before it is decoded, so an encoded & or = stays inside its
    // value. If a name occurs twice, the later value replaces the earlier one.
    for (const auto &[name, value] : QUrlQuery(query).queryItems(QUrl::FullyDecoded))
        values.insert(name, value);
    return values;
}

QVariantMap queryOf(const Loader::Request &request)
{
    // The query is handed over still encoded, because a decoded one would be split at separators
    // that belong to a value, and would be decoded twice.
    return decodedPairs(request.url.query(QUrl::FullyEncoded));
}

class Pipeline : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        service.setConsumerKey(ConsumerKey, ConsumerSecret);
        // Only this result type and faults are heard. A test that calls with another type must
        // listen for its result before the call, or the wait for it runs out.
        log.listen(service, kQueueResult);
        log.listen(service, NetflixFaultEvent::FAULT);
    }

    // Null until an event of that type is logged, so tests assert it before they look inside.
    const NetflixFaultEvent *fault() const { return log.last<NetflixFaultEvent>(); }
    const NetflixResultEvent *result() const { return log.last<NetflixResultEvent>(); }
    // Returns as soon as n events are there and says nothing about later ones. Tests that must
    // rule out a further event wait again and then compare the exact count.
    bool waitForEvents(size_t n) { return waitFor([&] { return log.events.size() >= n; }); }

    const QString queueAddress = RestBase + u"users/u1/queues/disc"_s;
    ProbeService service;
    EventLog log;
};

TEST_F(Pipeline, ASecondCallCancelsTheFirst)
{
    FakeReply slow = FakeReply::ok("<first/>");
    // Keeps the first request open while the second fetch is made.
    slow.delayMs = 30;
    loaders->answer(u"/disc"_s, slow);
    loaders->answer(u"/disc"_s, FakeReply::ok("<second/>"));
    service.fetch(kQueue, queueAddress);
    service.fetch(kQueue, queueAddress);
    ASSERT_TRUE(waitForEvents(1));
    // Twice the delay of the first reply, so an answer that had slipped past the cancel would by
    // now be logged as a second event.
    QTest::qWait(60);
    ASSERT_EQ(log.events.size(), 1u);
    // A root element without content gives its own name as the result, which tells the two replies
    // apart.
    EXPECT_EQ(result()->result(), u"second"_s);
    EXPECT_GE(loaders->cancels(), 1);
}

TEST_F(Pipeline, ACallWhoseCheckFailsStillSilencesTheOneBefore)
{
    FakeReply slow = FakeReply::ok("<first/>");
    slow.delayMs = 10;
    loaders->answer(u"/disc"_s, slow);
    service.fetch(u"instantQueue"_s, queueAddress);
    // The check is read when fetch is called, so the request already under way is not affected. No
    // user is stored at this point, which makes the next call fail.
    service.check = ProbeService::Check::User;
    service.fetch(kQueue, queueAddress);
    QTest::qWait(40);
    ASSERT_EQ(log.events.size(), 1u);
    ASSERT_TRUE(fault());
    EXPECT_EQ(fault()->fault().faultString(), u"User Error"_s);
    // The type of the call that failed, and nothing of the request before it, since nothing was sent.
    EXPECT_EQ(fault()->serviceResultType(), kQueue);
    EXPECT_TRUE(fault()->url().isEmpty());
    EXPECT_TRUE(fault()->params().isEmpty());
}

TEST_F(Pipeline, WireFormsOfTheFourMethods)
{
    // Answers requests that have no queued reply. It stays in force through the clear() at the
    // start of each round.
    loaders->setFallback([](const Loader::Request &) { return FakeReply::ok("<ok/>"); });
    auto params = std::make_shared<ParamsBase>();
    params->setExpansions(u"@title"_s);

    struct Case
    {
        QString method;
        Loader::Method travels;
        // An invalid QVariant means the entry must be absent, as that is what value() returns for
        // an unknown name.
        QVariant methodEntry;
    };
    // PUT and DELETE travel as GET and name the real method in an entry of the query. The spelling
    // counts: PUT is written in capitals, delete in small letters. GET and POST travel as
    // themselves and send no such entry.
    const Case cases[] = {
        {ServiceBase::GET_REQUEST_METHOD, Loader::Method::Get, QVariant()},
        {ServiceBase::PUT_REQUEST_METHOD, Loader::Method::Get, u"PUT"_s},
        {ServiceBase::DELETE_REQUEST_METHOD, Loader::Method::Get, u"delete"_s},
        {ServiceBase::POST_REQUEST_METHOD, Loader::Method::Post, QVariant()},
    };
    for (const Case &c : cases) {
        // Drops the requests of the round before, so that exactly one is recorded below and
        // first() is the one just sent.
        loaders->clear();
        log.events.clear();
        service.method = c.method;
        service.fetch(kQueue, queueAddress, params);
        ASSERT_TRUE(waitForEvents(1)) << c.method.toStdString();
        ASSERT_TRUE(result()) << c.method.toStdString();
        ASSERT_EQ(loaders->requests().size(), 1);
        const Loader::Request &sent = loaders->requests().first();
        EXPECT_EQ(sent.method, c.travels);

        const bool post = c.travels == Loader::Method::Post;
        // POST puts all its parameters into the form body and leaves the address bare; the other
        // three use the query.
        const QVariantMap wire = post ? decodedPairs(QString::fromLatin1(sent.formBody)) : queryOf(sent);
        EXPECT_EQ(post, !sent.url.hasQuery()) << c.method.toStdString();
        EXPECT_EQ(sent.url.toString(QUrl::RemoveQuery), queueAddress);
        EXPECT_EQ(wire.value(u"method"_s), c.methodEntry) << c.method.toStdString();
        EXPECT_EQ(wire.value(u"oauth_version"_s), u"1.0"_s);
        EXPECT_EQ(wire.value(u"v"_s), u"2.0"_s);
        for (const char *name : {"oauth_nonce", "oauth_timestamp", "oauth_consumer_key", "oauth_signature_method",
                                 "oauth_signature"})
            EXPECT_TRUE(wire.contains(QString::fromLatin1(name))) << name << " " << c.method.toStdString();
        // DELETE is built from the same full set of parameters as GET, paging included. POST drops
        // the paging entries but keeps the expansions, and PUT drops both.
        EXPECT_EQ(wire.contains(u"start_index"_s), c.method == ServiceBase::GET_REQUEST_METHOD
                                                        || c.method == ServiceBase::DELETE_REQUEST_METHOD);
        EXPECT_EQ(wire.contains(u"expand"_s), c.method != ServiceBase::PUT_REQUEST_METHOD);

        // The result carries the address without the query and the record as it was signed.
        EXPECT_EQ(result()->url(), queueAddress);
        // Both sides are the plain signature, since the wire form was decoded when it was split. A
        // difference would mean that the record was changed or signed again after sending.
        EXPECT_EQ(result()->params().value(u"oauth_signature"_s), wire.value(u"oauth_signature"_s));
        EXPECT_EQ(result()->params().value(u"method"_s), c.methodEntry);
    }
}

TEST_F(Pipeline, ODataIsUnsignedAndMayLeaveTheApiHost)
{
    loaders->answer(u"/Titles"_s, FakeReply::ok("<feed/>"));
    service.method = ServiceBase::ODATA_REQUEST_METHOD;
    // This address lies outside the API origin and needs no token, so no check is made before
    // sending.
    service.check = ProbeService::Check::None;
    auto params = std::make_shared<ParamsBase>();
    params->setFilter(u"Instant/Available eq true"_s);
    // The address has to bring its own question mark, because the OData string starts with an
    // ampersand and is appended as it is.
    service.fetch(kQueue, u"https://odata.test/Catalog/Titles?"_s, params);
    ASSERT_TRUE(waitForEvents(1));
    ASSERT_TRUE(result());
    // Compared in encoded form, so that a second encoding (%2F turning into %252F) or a decoded
    // slash would show. Comparing the whole address also proves that no oauth entry was added.
    const QString sent = QString::fromLatin1(loaders->requests().first().url.toEncoded());
    EXPECT_EQ(sent, u"https://odata.test/Catalog/Titles?&$top=25&$filter=Instant%2FAvailable%20eq%20true&$inlinecount=allpages"_s);
}

TEST_F(Pipeline, SignedRequestsGoOnlyToTheApiOrigin)
{
    // One deviation at a time: another host, another scheme, another port, a host that merely
    // begins with the right name, and text that is no address. The fourth shows that comparing the
    // beginning of the string would not do.
    const QString elsewhere[] = {
        u"https://evil.test/api/users/u1"_s,
        u"http://api.test/api/users/u1"_s,
        u"https://api.test:8443/api/users/u1"_s,
        u"https://api.test.evil.test/api/"_s,
        u"not a url at all"_s,
    };
    for (const QString &address : elsewhere) {
        log.events.clear();
        service.fetch(kQueue, address);
        ASSERT_TRUE(fault()) << address.toStdString();
        EXPECT_EQ(fault()->fault().faultString(), u"Address Error"_s);
    }
    // The refusal comes before anything is sent, so the signed parameters do not leave the
    // program.
    EXPECT_TRUE(loaders->requests().isEmpty());

    log.events.clear();
    loaders->answer(u"/u1"_s, FakeReply::ok("<ok/>"));
    // Port 443 is the default of https, so spelling it out still names the same origin. Comparing
    // the addresses as text would refuse it.
    service.fetch(kQueue, u"https://api.test:443/api/users/u1"_s);
    EXPECT_TRUE(waitForEvents(1));
    EXPECT_TRUE(result());
}

TEST_F(Pipeline, StatusTexts)
{
    storage().setTimeOffset(0); // no clock retry on 401
    struct Case
    {
        QString type;
        int status;
        QString text; // empty: no status text
    };
    // The text depends on the status and for some also on the call's type. With 201, queue calls
    // report partly added titles while userInfo reports a created resource; with 412, a queue
    // update means a duplicate title while catalogTitles means a changed resource.
    const Case cases[] = {
        {kQueue, 200, u"The resource's representation is returned in the response."_s},
        {kQueue, 201, u"Only some titles in series or disc set were added."_s},
        {u"updateInstantQueue"_s, 201, u"Only some titles in series or disc set were added."_s},
        {u"userInfo"_s, 201, u"Resource created"_s},
        {kQueue, 304, u"Resource not modified"_s},
        {kQueue, 400, u"Invalid OAuth Security Token"_s},
        {kQueue, 401, u"API Fault, Invalid Signature."_s},
        {kQueue, 403, u"Invalid feed token"_s},
        {kQueue, 404, u"Resource not found"_s},
        {u"updateDiscQueue"_s, 412, u"Title already in queue"_s},
        {u"catalogTitles"_s, 412, u"Precondition failed. Resource has been modified."_s},
        {kQueue, 422, u"Title has already been rated"_s},
        {kQueue, 500, u"Internal error"_s},
        {kQueue, 418, QString()},
    };
    for (const Case &c : cases) {
        FakeReply reply;
        reply.status = c.status;
        // The reply stops after its status, so the text can be read while the request is still
        // open, before any result or fault. The fetch of the next round ends the stalled request.
        reply.stallAfterStatus = true;
        loaders->answer(u"/disc"_s, reply);
        service.fetch(c.type, queueAddress);
        ASSERT_TRUE(waitFor([&] { return service.httpStatus() == c.status; })) << c.status;
        EXPECT_EQ(service.httpStatusResponse().value_or(QString()), c.text) << c.status << " " << c.type.toStdString();
        // A status without an entry, such as 418, must leave the optional unset and not hold an
        // empty string, since the fault relies on that to fall back to the loader's text.
        EXPECT_EQ(service.httpStatusResponse().has_value(), !c.text.isEmpty());
    }
    // The status text is what a failing request's fault tells the user; the loader's own text
    // stands in when the table has none.
    for (const Case &c : {Case{kQueue, 404, u"Resource not found"_s}, Case{kQueue, 418, u"Teapot"_s}}) {
        log.events.clear();
        loaders->answer(u"/disc"_s, FakeReply::httpError(c.status, u"Teapot"_s));
        service.fetch(c.type, queueAddress);
        ASSERT_TRUE(waitForEvents(1));
        ASSERT_TRUE(fault());
        EXPECT_EQ(fault()->fault().faultCode(), u"ioError"_s);
        EXPECT_EQ(fault()->fault().faultString(), u"IO Service Error: discQueue Error"_s);
        // With 404 the detail is the table's text and the message stays the loader's, so both
        // remain available. With 418 the two are the same.
        EXPECT_EQ(fault()->fault().faultDetail(), c.text);
        EXPECT_EQ(fault()->fault().faultMessage(), u"Teapot"_s);
        EXPECT_EQ(fault()->fault().httpStatus(), c.status);
    }
}

TEST_F(Pipeline, TheStatusNoticeComesFirstAndTheAnswerMessageIsTheResultsStatus)
{
    // From here on a successful answer brings two events, the status notice and the result, so the
    // waits below count to 2.
    log.listen(service, HttpStatusEvent::HTTP_STATUS);
    loaders->answer(u"/disc"_s, FakeReply::ok("<queue><number_of_results>120</number_of_results><start_index>25"
                                             "</start_index><results_per_page>25</results_per_page></queue>"));
    service.fetch(kQueue, queueAddress);
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(log.types(), (QStringList{HttpStatusEvent::HTTP_STATUS, kQueueResult}));
    EXPECT_EQ(result()->statusMessage(), QString()); // the 200 text never reaches the result
    EXPECT_EQ(service.numberOfResults(), 120);
    EXPECT_EQ(service.currentIndex(), 25);
    EXPECT_EQ(service.resultsPerPage(), 25);

    log.events.clear();
    loaders->answer(u"/disc"_s, FakeReply::ok("<status><message>Title moved</message></status>"));
    service.fetch(kQueue, queueAddress);
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(result()->statusMessage(), u"Title moved"_s);
    // This answer has no paging numbers, so the 120 of the answer before must be reset and not
    // carried over.
    EXPECT_EQ(service.numberOfResults(), 0);

    // The message and the paging numbers are read whole; blanks, comments and processing
    // instructions after the root are legal.
    log.events.clear();
    // The message is spread over the pieces "Title ", "moved" and " up", with a comment among
    // them, and the number over "1" and "20". Reading only the first piece would give "Title " and
    // 1 in place of "Title moved up" and 120.
    loaders->answer(u"/disc"_s, FakeReply::ok("<status><message>Title <![CDATA[moved]]><!-- c --> up</message>"
                                             "<number_of_results>1<!-- c -->20</number_of_results></status>\n"
                                             "<!-- end --> <?done?>\n"));
    service.fetch(kQueue, queueAddress);
    ASSERT_TRUE(waitForEvents(2));
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->statusMessage(), u"Title moved up"_s);
    EXPECT_EQ(service.numberOfResults(), 120);
}

TEST_F(Pipeline, ErrorElementsAndUnreadableAnswersAreFaults)
{
    struct Case
    {
        QByteArray body;
        QString code, string, detail;
    };
    // An Error element is found as the root or below it. If it holds a Message, the fault's string
    // is the element's whole markup and the detail is the text of the Message. If it holds only
    // text, that text is the string and the detail stays empty. The markup keeps a CDATA section
    // as written, while the detail has it resolved.
    const Case cases[] = {
        {"<status><Error>Bad title<Message>No such title</Message></Error></status>", u"API Response"_s,
         u"<Error>Bad title<Message>No such title</Message></Error>"_s, u"No such title"_s},
        {"<Error><Message>Queue is busy</Message></Error>", u"API Response"_s,
         u"<Error><Message>Queue is busy</Message></Error>"_s, u"Queue is busy"_s},
        {"<Error>Plain failure</Error>", u"API Response"_s, u"Plain failure"_s, QString()},
        {"<queue><item>", u"fault"_s, u"Answer Error"_s, u"The service's answer could not be read."_s},
        {"", u"fault"_s, u"Answer Error"_s, u"The service's answer could not be read."_s},
        // A second root or text beside the root: not one well-formed document.
        {"<queue/><queue/>", u"fault"_s, u"Answer Error"_s, u"The service's answer could not be read."_s},
        {"<queue/>trailing", u"fault"_s, u"Answer Error"_s, u"The service's answer could not be read."_s},
        {"leading<queue/>", u"fault"_s, u"Answer Error"_s, u"The service's answer could not be read."_s},
        {"<queue/><![CDATA[x]]>", u"fault"_s, u"Answer Error"_s, u"The service's answer could not be read."_s},
        {"<Error>Plain<!-- c --> failure</Error>", u"API Response"_s, u"Plain failure"_s, QString()},
        {"<Error><Message>Queue <![CDATA[is]]> busy</Message></Error>", u"API Response"_s,
         u"<Error><Message>Queue <![CDATA[is]]> busy</Message></Error>"_s, u"Queue is busy"_s},
    };
    for (const Case &c : cases) {
        log.events.clear();
        // All of these arrive with a successful status, so the fault can only come from reading
        // the body.
        loaders->answer(u"/disc"_s, FakeReply::ok(c.body));
        service.fetch(kQueue, queueAddress);
        ASSERT_TRUE(waitForEvents(1)) << c.body.constData();
        ASSERT_TRUE(fault()) << c.body.constData();
        EXPECT_EQ(fault()->fault().faultCode(), c.code);
        EXPECT_EQ(fault()->fault().faultString(), c.string);
        EXPECT_EQ(fault()->fault().faultDetail(), c.detail);
        EXPECT_EQ(fault()->serviceResultType(), kQueue);
        EXPECT_EQ(fault()->url(), queueAddress);
    }
}

TEST_F(Pipeline, FailuresWithoutAnswer)
{
    // A status of an earlier request must not stick to a failure that never got one.
    loaders->answer(u"/disc"_s, FakeReply::httpError(404));
    // Leaves a 404 behind on the same service object for the next call to get rid of.
    service.fetch(kQueue, queueAddress);
    ASSERT_TRUE(waitForEvents(1));
    log.events.clear();
    loaders->answer(u"/disc"_s, FakeReply::noConnection(u"Connection refused"_s));
    service.fetch(kQueue, queueAddress);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(fault()->fault().faultDetail(), u"Connection refused"_s);
    // 0 stands for no status received.
    EXPECT_EQ(fault()->fault().httpStatus(), 0);

    log.events.clear();
    loaders->answer(u"/disc"_s, FakeReply::tlsFailure(u"Untrusted certificate"_s));
    service.fetch(kQueue, queueAddress);
    ASSERT_TRUE(waitForEvents(1));
    // A failed TLS handshake has its own code, so a caller can tell it from a refused connection,
    // which is an input/output error.
    EXPECT_EQ(fault()->fault().faultCode(), u"securityError"_s);
    EXPECT_EQ(fault()->fault().faultString(), u"Security Service Error: discQueue Error"_s);
    EXPECT_EQ(fault()->fault().faultDetail(), u"Untrusted certificate"_s);
}

TEST_F(Pipeline, ChecksNameTheirFault)
{
    struct Case
    {
        ProbeService::Check check;
        QString string;
        QString detailStart;
    };
    // The order matters, as the rows share one storage. The ETag checks look for the user first:
    // DiscETag gives a User Error while none is stored, and the same check gives an ETag Error in
    // the next row, once there is one.
    const Case cases[] = {
        {ProbeService::Check::AuthToken, u"OAuth Error"_s, u"Missing Authentication Token"_s},
        {ProbeService::Check::AccessToken, u"OAuth Error"_s, u"Missing Access Token"_s},
        {ProbeService::Check::User, u"User Error"_s, u"Missing Netflix User"_s},
        {ProbeService::Check::DiscETag, u"User Error"_s, u"Missing Netflix User"_s},
        {ProbeService::Check::DiscETag, u"ETag Error"_s, u"Missing Netflix Etag, use the Queue Service and discQueueService()"_s},
        {ProbeService::Check::InstantETag, u"ETag Error"_s, u"Missing Netflix Etag, use the Queue Service and instantQueueService()"_s},
    };
    for (const Case &c : cases) {
        if (c.string == u"ETag Error")
            storage().setUser(std::make_shared<NetflixUser>());
        log.events.clear();
        service.check = c.check;
        service.fetch(kQueue, queueAddress);
        // No wait is needed, because a failed check raises its fault before fetch returns.
        ASSERT_EQ(log.events.size(), 1u);
        EXPECT_EQ(fault()->fault().faultCode(), u"fault"_s);
        EXPECT_EQ(fault()->fault().faultString(), c.string);
        EXPECT_TRUE(fault()->fault().faultDetail().startsWith(c.detailStart)) << fault()->fault().faultDetail().toStdString();
        EXPECT_FALSE(fault()->fault().hasFaultMessage());
    }
    // With user and ETag in place the same check now passes and the request goes out.
    storage().setLastDiscQueueETag(u"e1"_s);
    service.check = ProbeService::Check::DiscETag;
    loaders->answer(u"/disc"_s, FakeReply::ok("<ok/>"));
    log.events.clear();
    service.fetch(kQueue, queueAddress);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_TRUE(result());

    // A restored access token is enough for the access-token check; no request token needed.
    storage().setToken(u"restored-key"_s);
    storage().setTokenSecret(u"restored-secret"_s);
    storage().setUserId(u"u1"_s);
    service.check = ProbeService::Check::AccessToken;
    loaders->answer(u"/disc"_s, FakeReply::ok("<ok/>"));
    log.events.clear();
    service.fetch(kQueue, queueAddress);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_TRUE(result());

    // Without a consumer nothing is signed or sent.
    ServiceStorage::install(nullptr);
    // The consumer key given in SetUp is gone after the reopening, so the Consumer check has
    // nothing to find. It reports this with the text of the missing authentication token.
    reopenStorage();
    loaders->clear();
    log.events.clear();
    service.check = ProbeService::Check::Consumer;
    service.fetch(kQueue, queueAddress);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_TRUE(fault()->fault().faultDetail().startsWith(u"Missing Authentication Token"_s));
    EXPECT_TRUE(loaders->requests().isEmpty());
}

TEST_F(Pipeline, ResourceByIdNeedsTheAccessTokenAndGivesTheRawAnswer)
{
    // A log of its own for this result type, which the shared log does not hear. Faults still go
    // to the shared one.
    EventLog byId;
    byId.listen(service, u"resourceByIdResult"_s);
    service.getResourceById(RestBase + u"catalog/titles/movies/1"_s);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_TRUE(fault()->fault().faultDetail().startsWith(u"Missing Access Token"_s));
    EXPECT_EQ(fault()->serviceResultType(), ServiceBase::RESOURCE_BY_ID);

    // Key, secret and user id are stored together, as they make up the restored access token.
    storage().setToken(u"access-key-1"_s);
    storage().setTokenSecret(u"access-secret-1"_s);
    storage().setUserId(u"u1"_s);
    loaders->answer(u"/movies/1"_s, FakeReply::ok("<catalog_title><id>1</id></catalog_title>"));
    service.getResourceById(RestBase + u"catalog/titles/movies/1"_s);
    ASSERT_TRUE(waitFor([&] { return !byId.events.empty(); }));
    const auto *result = byId.last<NetflixResultEvent>();
    ASSERT_TRUE(result && result->rawXML());
    EXPECT_STREQ(result->rawXML()->document_element().name(), "catalog_title");
    // The answer is handed over as a document and not converted, so the plain result stays
    // invalid. Callers of this method have to use rawXML().
    EXPECT_FALSE(result->result().isValid());
    // The first recorded request is already the successful one, since the refused call sent
    // nothing.
    EXPECT_EQ(queryOf(loaders->requests().first()).value(u"oauth_token"_s), u"access-key-1"_s);
}

// --- the clock -------------------------------------------------------------------------------

class ClockRetry : public Pipeline
{
protected:
    static QByteArray serverTime(qint64 seconds)
    {
        return "<?xml version=\"1.0\" standalone=\"yes\"?>\n<server_time>" + QByteArray::number(seconds) + "</server_time>";
    }
    // Counts the measurements since the last loaders->clear().
    int clockRequests() const { return int(loaders->requestsTo(u"/oauth/clock/time"_s).size()); }
    // The server is about 900 seconds ahead. The fixture's clock runs in milliseconds and the
    // server answers in whole seconds: at a clock of 1700000000500 the server says 1700000900,
    // which makes an offset of 899500.
    qint64 serverSeconds = clock.now / 1000 + 900;
};

TEST_F(ClockRetry, A401BeforeTheOffsetIsKnownMeasuresOnceAndSendsAgain)
{
    log.listen(service, NetflixResultEvent::SERVER_TIME_COMPLETE);
    // The listing's replies are used in order, so the 401 meets the first attempt and the good
    // answer the one after the measurement.
    loaders->answer(u"/disc"_s, FakeReply::httpError(401));
    loaders->answer(u"/oauth/clock/time"_s, FakeReply::ok(serverTime(serverSeconds)));
    loaders->answer(u"/disc"_s, FakeReply::ok("<queue/>"));
    service.fetch(kQueue, queueAddress);
    ASSERT_TRUE(waitFor([&] { return result() != nullptr; }));
    settle();

    // The refused attempt leaves no fault in the log; the caller sees only the measured time and
    // then the result.
    EXPECT_EQ(log.types(), (QStringList{NetflixResultEvent::SERVER_TIME_COMPLETE, kQueueResult}));
    EXPECT_EQ(log.events.front()->type(), NetflixResultEvent::SERVER_TIME_COMPLETE);
    // The event gives milliseconds, although the server answered in seconds.
    EXPECT_EQ(static_cast<const NetflixResultEvent &>(*log.events.front()).result().toDouble(), serverSeconds * 1000.0);
    EXPECT_EQ(clockRequests(), 1);
    EXPECT_EQ(storage().timeOffset(), serverSeconds * 1000.0 - clock.now);
    const auto sent = loaders->requestsTo(u"/disc"_s);
    ASSERT_EQ(sent.size(), 2);
    // The fixture's clock stands still, so clock plus offset is exactly the server's time and the
    // timestamp can be compared without tolerance.
    EXPECT_EQ(queryOf(sent[1]).value(u"oauth_timestamp"_s), QString::number(serverSeconds));
    // The second attempt has to be signed anew. The same nonce sent twice could be refused as a
    // replay, and the old signature covers the old timestamp.
    EXPECT_NE(queryOf(sent[0]).value(u"oauth_nonce"_s), queryOf(sent[1]).value(u"oauth_nonce"_s));

    // Every later request of every service object is signed with the measured offset.
    ProbeService other;
    loaders->answer(u"/disc"_s, FakeReply::ok("<queue/>"));
    other.fetch(kQueue, queueAddress);
    settle();
    EXPECT_EQ(queryOf(loaders->requestsTo(u"/disc"_s).last()).value(u"oauth_timestamp"_s), QString::number(serverSeconds));

    // Once the offset is known a 401 is a fault.
    log.events.clear();
    loaders->answer(u"/disc"_s, FakeReply::httpError(401));
    service.fetch(kQueue, queueAddress);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(fault()->fault().faultDetail(), u"API Fault, Invalid Signature."_s);
    // Still the one measurement from the start. A 401 with a known offset is not blamed on the
    // clock, which keeps a wrong key from causing endless retries.
    EXPECT_EQ(clockRequests(), 1);
}

TEST_F(ClockRetry, AClockAnswerWithoutANumberMeasuresNothing)
{
    for (const QByteArray &answer : {QByteArray("<server_time></server_time>"), QByteArray("<server_time>soon</server_time>"),
                                     QByteArray(""), QByteArray("1700000000"), QByteArray("<server_time>inf</server_time>"),
                                     // No plausible time: these would skew every later signature.
                                     QByteArray("<server_time>0</server_time>"), QByteArray("<server_time>-5</server_time>"),
                                     QByteArray("<server_time>1700000000000</server_time>")}) {
        loaders->clear();
        log.events.clear();
        loaders->answer(u"/disc"_s, FakeReply::httpError(401));
        loaders->answer(u"/oauth/clock/time"_s, FakeReply::ok(answer));
        // The call is repeated even though the measurement gave nothing, still signed with the
        // local time. Its second 401 then becomes the fault.
        loaders->answer(u"/disc"_s, FakeReply::httpError(401));
        service.fetch(kQueue, queueAddress);
        ASSERT_TRUE(waitForEvents(1)) << answer.constData();
        settle();
        // The offset must stay unknown and not become 0 or some wrong value. That is also why the
        // next round measures again.
        EXPECT_FALSE(storage().hasTimeOffset()) << answer.constData();
        EXPECT_EQ(clockRequests(), 1);
        EXPECT_EQ(loaders->requestsTo(u"/disc"_s).size(), 2);
        ASSERT_EQ(log.events.size(), 1u);
        EXPECT_EQ(fault()->fault().faultCode(), u"ioError"_s);
        EXPECT_EQ(fault()->fault().faultDetail(), u"API Fault, Invalid Signature."_s);
    }
}

TEST_F(ClockRetry, TimestampIsInvalidCostsOneMeasurementPerCall)
{
    // Space around the bare text, a no-break space included, still makes it the text.
    for (const QByteArray &invalid : {QByteArray("Timestamp Is Invalid"), QByteArray("<status>Timestamp Is Invalid</status>"),
                                      QByteArray("\r\n  Timestamp Is Invalid\xc2\xa0\n").append(900, ' ')}) {
        loaders->clear();
        log.events.clear();
        loaders->answer(u"/disc"_s, FakeReply::ok(invalid));
        loaders->answer(u"/oauth/clock/time"_s, FakeReply::ok(serverTime(serverSeconds)));
        // The second attempt gets the same complaint, which must end the call and not start
        // another measurement.
        loaders->answer(u"/disc"_s, FakeReply::ok(invalid));
        service.fetch(kQueue, queueAddress);
        ASSERT_TRUE(waitForEvents(1));
        settle();
        // The offset is already known from the second round on, and still there is one measurement
        // per call. Unlike a 401, this answer says outright that the clock is wrong.
        EXPECT_EQ(clockRequests(), 1);
        ASSERT_EQ(log.events.size(), 1u);
        EXPECT_EQ(fault()->fault().faultString(), u"Server Time Error"_s);
        EXPECT_EQ(fault()->fault().faultDetail(), u"Timestamp Is Invalid"_s);
    }
    // A new call gets its own measurement.
    log.events.clear();
    loaders->answer(u"/disc"_s, FakeReply::ok("Timestamp Is Invalid"));
    loaders->answer(u"/oauth/clock/time"_s, FakeReply::ok(serverTime(serverSeconds)));
    loaders->answer(u"/disc"_s, FakeReply::ok("<queue/>"));
    service.fetch(kQueue, queueAddress);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_TRUE(result());
}

// The failed measurement ends the call with the status's own text where the table has one, like
// any other request, and the loader's words only where it has none.
TEST_F(ClockRetry, AFailedMeasurementEndsTheCall)
{
    const struct
    {
        int status;
        QString loaderText, detail;
    } cases[] = {
        {503, u"Service Unavailable"_s, u"Service Unavailable"_s},
        {500, u"HTTP 500"_s, u"Internal error"_s},
        {404, u"HTTP 404"_s, u"Resource not found"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        loaders->clear();
        log.events.clear();
        loaders->answer(u"/disc"_s, FakeReply::httpError(401));
        loaders->answer(u"/oauth/clock/time"_s, FakeReply::httpError(c.status, c.loaderText));
        service.fetch(kQueue, queueAddress);
        ASSERT_TRUE(waitForEvents(1));
        settle();
        ASSERT_EQ(log.events.size(), 1u);
        EXPECT_EQ(fault()->fault().faultCode(), u"ioError"_s);
        // The fault names the clock and not the queue, although it was the queue call that the
        // user made.
        EXPECT_EQ(fault()->fault().faultString(), u"Server Time Error"_s);
        EXPECT_EQ(fault()->fault().faultDetail(), c.detail);
        EXPECT_EQ(fault()->fault().httpStatus(), c.status);
        // Without a measurement the listing is not sent a second time.
        EXPECT_EQ(loaders->requestsTo(u"/disc"_s).size(), 1);
    }
}

TEST_F(ClockRetry, ANewCallEndsTheMeasurementAndItsRerun)
{
    // A listing refused before the clock is known starts a measurement; an add made meanwhile on
    // the same object fails its check. The measurement's end must not resend the listing and
    // hand its answer over as the add's result.
    const QString add = u"updateDiscQueue"_s;
    log.listen(service, add + u"Result"_s);
    loaders->answer(u"/disc"_s, FakeReply::httpError(401));
    FakeReply slowClock = FakeReply::ok(serverTime(serverSeconds));
    slowClock.delayMs = 30;
    loaders->answer(u"/oauth/clock/time"_s, slowClock);
    // Bait for a resend: if the old listing were repeated, it would succeed and be logged.
    loaders->answer(u"/disc"_s, FakeReply::ok("<queue/>"));
    service.fetch(kQueue, queueAddress);
    // Makes sure that the new call interrupts the measurement and not the listing before it.
    ASSERT_TRUE(waitFor([&] { return clockRequests() == 1; }));

    service.check = ProbeService::Check::DiscETag;
    service.method = ServiceBase::POST_REQUEST_METHOD;
    service.fetch(add, queueAddress);
    // Three times the clock's delay, so a late answer would have had its effect by now.
    QTest::qWait(90);
    settle();
    EXPECT_EQ(log.types(), QStringList{NetflixFaultEvent::FAULT});
    EXPECT_EQ(fault()->fault().faultString(), u"User Error"_s);
    EXPECT_EQ(loaders->requestsTo(u"/disc"_s).size(), 1);
    // The answer of the abandoned measurement must not be stored either.
    EXPECT_FALSE(storage().hasTimeOffset());
}

// --- tracing -----------------------------------------------------------------------------------

QStringList *capturedTraces = nullptr;
// Global like capturedTraces, because Qt takes the filter and the message handler as plain
// function pointers that carry no data of their own.
QLoggingCategory::CategoryFilter previousFilter = nullptr;
// The test's own switch for the trace category, whatever QT_LOGGING_RULES says.
void enableTraceCategory(QLoggingCategory *category)
{
    // Null while installFilter applies this filter to the categories that already exist, since its
    // return value has not been assigned yet. For later categories the old filter runs first, so
    // that its rules cannot undo the switch below.
    if (previousFilter)
        previousFilter(category);
    if (QLatin1StringView(category->categoryName()) == "vandry.api.trace"_L1)
        category->setEnabled(QtDebugMsg, true);
}
void captureTrace(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Messages of other categories are swallowed while the handler is installed.
    if (capturedTraces && context.category && QLatin1StringView(context.category) == "vandry.api.trace"_L1)
        capturedTraces->append(message);
}

class Tracing : public Pipeline
{
protected:
    void SetUp() override
    {
        Pipeline::SetUp();
        // Set before the handler goes in, so that the first trace already has a place to go.
        capturedTraces = &traces;
        previous = qInstallMessageHandler(captureTrace);
        previousFilter = QLoggingCategory::installFilter(enableTraceCategory);
    }
    void TearDown() override
    {
        QLoggingCategory::installFilter(previousFilter);
        // The handler is taken out before the pointer it uses is cleared and the list goes away.
        qInstallMessageHandler(previous);
        capturedTraces = nullptr;
        Pipeline::TearDown();
    }
    void sendOne()
    {
        // A failing answer puts both the request and a fault into the trace and leaves the fault's
        // signed record for the tests to look at.
        loaders->answer(u"/disc"_s, FakeReply::httpError(500));
        service.fetch(kQueue, queueAddress);
        // A failed assertion ends only this helper; the calling test goes on.
        ASSERT_TRUE(waitForEvents(1));
    }
    QStringList traces;
    QtMessageHandler previous = nullptr;
};

TEST_F(Tracing, OffUnlessConfiguredWhateverTheCodeSays)
{
    // The switch in the code is not enough without the configured one. The log category is enabled
    // here, so the silence comes from the service itself.
    service.setEnableTraceStatements(true);
    sendOne();
    EXPECT_TRUE(traces.isEmpty());
}

TEST_F(Tracing, AFaultNobodyHearsStillReachesTheTrace)
{
    installEnvironment({{Configuration::Trace, u"true"_s}});
    // A separate object, because the fixture's log listens for faults on the other one.
    ProbeService quiet;
    quiet.check = ProbeService::Check::None;
    EventLog heard;
    heard.listen(quiet, kQueueResult);
    heard.listen(quiet, NetflixResultEvent::SERVER_TIME_COMPLETE);
    loaders->answer(u"/disc"_s, FakeReply::httpError(500));
    quiet.fetch(kQueue, queueAddress);
    // No event can be waited for, as nobody listens for the fault, so the trace itself is the
    // signal.
    ASSERT_TRUE(waitFor([&] { return traces.join(u'\n').contains(u"Fault:"_s); }));
    settle();
    EXPECT_TRUE(traces.join(u'\n').contains(u"IO Service Error: discQueue Error"_s));
    EXPECT_TRUE(heard.events.empty());
    EXPECT_EQ(loaders->requests().size(), 1);
}

TEST_F(Tracing, RedactsTheSignedUrlAndNeverShowsSecrets)
{
    installEnvironment({{Configuration::Trace, u"true"_s}});
    service.setConsumerKey(ConsumerKey, ConsumerSecret);
    storage().setToken(u"tokenkey123"_s);
    storage().setTokenSecret(u"tokensecret456"_s);
    sendOne();
    ASSERT_FALSE(traces.isEmpty());
    const QString all = traces.join(u'\n');
    // The path must still be readable, which shows that the address was redacted and not simply
    // left out.
    EXPECT_TRUE(all.contains(u"users/u1/queues/disc"_s));
    EXPECT_TRUE(all.contains(u"Code: ioError"_s)); // the fault's text form
    const QVariantMap signedRecord = fault()->params();
    // An empty signature would fail here too, as every string contains the empty one, so the loop
    // cannot pass for lack of a signature.
    for (const QString &hidden : {ConsumerKey, ConsumerSecret, u"tokenkey123"_s, u"tokensecret456"_s,
                                  signedRecord.value(u"oauth_signature"_s).toString()})
        EXPECT_FALSE(all.contains(hidden)) << hidden.toStdString();
    // In an address, characters such as + and = are percent-encoded, so the signature could appear
    // there in a form that the search above does not match.
    EXPECT_FALSE(all.contains(URLEncoding::encode(signedRecord.value(u"oauth_signature"_s).toString())));
}

} // namespace
