/*
 * Puts the storage and the XML reader into the state of a signed-in session, and offers helpers to
 * build answers and to take apart what was sent or received. Set-up runs the base fixture first,
 * then points the reader's static bases at the fake host, then fills in keys, tokens and user;
 * tear-down goes the other way round. Tests build XML with the same constants the reader was
 * given, so links and categories are recognised. The remaining helpers are static and work on
 * recorded requests and on an event log passed in by the test.
 */
#pragma once

#include "webapis/ServiceFixture.h"

#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <QUrlQuery>

#include <memory>

// A signed-in subscriber whose links all lie on the fake API host, and the vocabulary of that
// host, so the services address and read like the application does.
class SignedInFixture : public ServiceFixture
{
public:
    static inline const QString SchemaBase = QStringLiteral("https://api.test/schema/");
    static inline const QString CategoryBase2 = QStringLiteral("https://api.test/nccp/");
    static inline const QString UserUrl = QStringLiteral("https://api.test/api/users/u1");

protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        NetflixXMLUtilV2::setBases(RestBase, SchemaBase, CategoryBase2);
        storage().setKey(ConsumerKey);
        storage().setSecret(ConsumerSecret);
        storage().setToken(QStringLiteral("access-key-1"));
        storage().setTokenSecret(QStringLiteral("access-secret-1"));
        storage().setUserId(QStringLiteral("u1"));
        storage().setUser(subscriber());
    }

    void TearDown() override
    {
        // The bases are static and outlive the fixture; left as they were, they would change how
        // later tests in the same process read their XML.
        NetflixXMLUtilV2::setBases(ApiVocabulary::DefaultRestBase, ApiVocabulary::DefaultSchemaBase,
                                   ApiVocabulary::DefaultCategoryBase2);
        ServiceFixture::TearDown();
    }

public:
    // Makes a new object on each call, so a test can change one link and store the result without
    // touching the user set up earlier.
    static std::shared_ptr<NetflixUser> subscriber()
    {
        auto user = std::make_shared<NetflixUser>();
        user->userId = QStringLiteral("u1");
        user->accountMaxNumberOfDiscs = 3;
        user->queuesLink = UserUrl + QStringLiteral("/queues");
        user->rentalHistoryLink = UserUrl + QStringLiteral("/rental_history");
        user->recommendationsLink = UserUrl + QStringLiteral("/recommendations");
        user->titleStatesLink = UserUrl + QStringLiteral("/title_states");
        user->ratingsLink = UserUrl + QStringLiteral("/ratings");
        user->atHomeLink = UserUrl + QStringLiteral("/at_home");
        user->feedsLink = UserUrl + QStringLiteral("/feeds");
        return user;
    }

    // RestBase has to end in a slash, because the path is appended as it stands.
    static QString titleUrl(int id) { return RestBase + QStringLiteral("catalog/titles/movies/") + QString::number(id); }

    // The inlined title link of a list entry; name empty: a title without its names expanded.
    static QByteArray titleLink(int id, const QString &name = QString())
    {
        // The name goes in unescaped, so it must not contain quotes, ampersands or angle brackets.
        // "One" gives the short title "One" and the regular title "One, the full title".
        QByteArray names;
        if (!name.isEmpty())
            names = "<title short=\"" + name.toUtf8() + "\" regular=\"" + name.toUtf8() + ", the full title\"/>";
        return "<link href=\"" + titleUrl(id).toUtf8() + "\" rel=\"" + SchemaBase.toUtf8()
             + "catalog/title\" title=\"t\"><catalog_title><id>" + titleUrl(id).toUtf8() + "</id>" + names
             + "</catalog_title></link>";
    }

    static QVariantMap pairs(const QString &encoded)
    {
        QVariantMap values;
        for (const auto &[name, value] : QUrlQuery(encoded).queryItems(QUrl::FullyDecoded))
            values.insert(name, value);
        return values;
    }
    // What a request carried: its query, or for a POST its form body.
    static QVariantMap sentOf(const Loader::Request &request)
    {
        // The query is taken still encoded because pairs decodes it; decoding here as well would
        // split a value that contains an encoded ampersand.
        return request.method == Loader::Method::Post ? pairs(QString::fromLatin1(request.formBody))
                                                      : pairs(request.url.query(QUrl::FullyEncoded));
    }
    static QString addressOf(const Loader::Request &request)
    {
        return request.url.adjusted(QUrl::RemoveQuery).toString(QUrl::FullyEncoded);
    }

    template<class T>
    static T resultOf(const EventLog &log)
    {
        const auto *event = log.last<NetflixResultEvent>();
        // A missing event and a result of another type both give an empty T, so a test expecting
        // an empty list should check the event type too.
        return event ? event->result().value<T>() : T();
    }
    // Callers use the pointer directly, so a fault must already be in the log.
    static const NetflixFaultEvent *faultOf(const EventLog &log) { return log.last<NetflixFaultEvent>(); }
};
