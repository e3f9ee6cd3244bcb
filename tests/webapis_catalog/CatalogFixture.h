/*
 * Gives the catalog tests fake hosts to talk to and small readers for what was requested and which
 * event came back. SetUp points the static address bases and the storage at test values, and
 * TearDown restores the default bases, so the two belong together around a test. A test that needs
 * a user calls signIn itself, after SetUp, because it writes to the same storage.
 */
#pragma once

#include "webapis/ServiceFixture.h"

#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <QUrlQuery>

#include <pugixml.hpp>

#include <memory>
#include <string>

// The catalog services against fake hosts: the REST API (with its schema and category bases),
// the OData catalog, the RSS feeds and the web site each on a host of their own.
class CatalogFixture : public ServiceFixture
{
public:
    static QString titleUrl(int id) { return RestBase + QStringLiteral("catalog/titles/movies/") + QString::number(id); }

    static QVariantMap queryOf(const Loader::Request &request)
    {
        QVariantMap values;
        // The list returned by queryItems is kept alive by the loop although the QUrlQuery is a
        // temporary. A repeated name keeps its last value: a=1&a=2 gives a as 2.
        for (const auto &[name, value] : QUrlQuery(request.url.query(QUrl::FullyEncoded)).queryItems(QUrl::FullyDecoded))
            values.insert(name, value);
        return values;
    }

protected:
    static inline const QString SchemaBase = QStringLiteral("https://api.test/schema/");
    static inline const QString CategoryBase2 = QStringLiteral("https://api.test/nccp/");
    static inline const QString ODataBase = QStringLiteral("https://odata.test/odata");
    static inline const QString RssBase = QStringLiteral("https://rss.test/rss");

    void SetUp() override
    {
        installEnvironment({{Configuration::ODataBase, ODataBase}, {Configuration::RssBase, RssBase}});
        NetflixXMLUtilV2::setBases(RestBase, SchemaBase, CategoryBase2);
        storage().setKey(ConsumerKey);
        storage().setSecret(ConsumerSecret);
    }

    void TearDown() override
    {
        // The bases are static and outlive the fixture object, so without this a later test would
        // still read addresses against the fake hosts.
        NetflixXMLUtilV2::setBases(ApiVocabulary::DefaultRestBase, ApiVocabulary::DefaultSchemaBase,
                                   ApiVocabulary::DefaultCategoryBase2);
        ServiceFixture::TearDown();
    }

    static void signIn()
    {
        storage().setToken(QStringLiteral("access-key-1"));
        storage().setTokenSecret(QStringLiteral("access-secret-1"));
        storage().setUserId(QStringLiteral("u1"));
        auto user = std::make_shared<NetflixUser>();
        user->userId = QStringLiteral("u1");
        user->ratingsLink = RestBase + QStringLiteral("users/u1/ratings");
        storage().setUser(user);
    }

    static QString addressOf(const Loader::Request &request)
    {
        // Dropping the query lets a request be compared with titleUrl whatever parameters it
        // carries.
        return request.url.adjusted(QUrl::RemoveQuery).toString(QUrl::FullyEncoded);
    }
    static bool isSigned(const Loader::Request &request)
    {
        return request.url.query(QUrl::FullyEncoded).contains(QStringLiteral("oauth_signature"));
    }

    template<class T>
    static T resultOf(const EventLog &log)
    {
        // With no result event logged the caller gets a default T, so a test expecting an empty
        // value should also check faultOf.
        const auto *event = log.last<NetflixResultEvent>();
        return event ? event->result().value<T>() : T();
    }
    static const NetflixFaultEvent *faultOf(const EventLog &log) { return log.last<NetflixFaultEvent>(); }
};

// A parsed fragment for the readers.
struct Doc
{
    explicit Doc(const std::string &xml) { EXPECT_TRUE(document.load_string(xml.c_str())) << xml; }
    // The node is a handle into document, so the Doc must outlive it; a temporary Doc lasts until
    // the end of the full statement.
    pugi::xml_node root() const { return document.document_element(); }
    pugi::xml_document document;
};
