/*
 * Loads Configuration from files in a temporary directory and from made-up command lines, then
 * compares the values it settles on and the warnings it gives. An accepted --set value wins over
 * the file, and the file wins over the built-in default. Input that is refused does not stop the
 * load: the value from the next source down stands, and a warning says what was wrong. Secrets
 * follow stricter rules, being refused on the command line and ignored in a file that others can
 * read.
 */
#include "platform/Configuration.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ConfigurationTest : public ::testing::Test
{
protected:
    // Each call rewrites the same path. The checks are EXPECTs because an ASSERT cannot be used in
    // a function that returns a value.
    QString writeFile(const QByteArray &contents, QFileDevice::Permissions permissions)
    {
        const QString path = dir.filePath(QStringLiteral("vandry.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        file.close();
        // Needed on each call, since truncating an existing file keeps its old mode and the
        // previous case may have left another one.
        EXPECT_TRUE(file.setPermissions(permissions));
        return path;
    }

    // True when a single warning contains the text, so tests can look for a key or a path without
    // fixing the whole wording.
    static bool warned(const Configuration &config, const QString &part)
    {
        for (const QString &w : config.warnings()) {
            if (w.contains(part))
                return true;
        }
        return false;
    }

    QTemporaryDir dir;
};

// On Unix this is mode 0600, and the next constant is 0644.
const QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions WorldReadable = OwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Section and name are joined to form a key, so timeout_ms under [network] is read as
// network/timeout_ms. The entries vary in form on purpose: with and without spaces around the
// equals sign, and one in quotes. The quotes are dropped from that value, while its %2F and comma
// must come through unchanged.
const QByteArray File = R"(
; comment
[api]
rest_base = https://api.example.test/v2/
consumer_key = the-key
consumer_secret = the-consumer-secret
odata_base = "https://odata.example.test/catalog?a=%2F,b"
[reviews]
api_key=the-review-key
[network]
timeout_ms = 1500
)";

TEST_F(ConfigurationTest, DefaultsPointAtTheLocalStandIn)
{
    const Configuration config = Configuration::load(dir.filePath(QStringLiteral("absent.ini")));
    EXPECT_EQ(config.value(Configuration::RestBase), u"http://127.0.0.1:8765/api/");
    EXPECT_EQ(config.url(Configuration::ODataBase).host(), u"127.0.0.1");
    EXPECT_EQ(config.url(Configuration::ODataBase).port(), 8765);
    EXPECT_EQ(config.value(Configuration::AnalyticsPropertyId), u"VA-4729351-2");
    // The second argument is 0, so getting 30000 shows that the built-in default was found and the
    // caller's fallback was not used.
    EXPECT_EQ(config.integer(Configuration::NetworkTimeoutMs, 0), 30000);
    EXPECT_FALSE(config.flag(Configuration::Trace));
    // No secret is built in.
    EXPECT_TRUE(config.value(Configuration::ConsumerSecret).isEmpty());
    EXPECT_TRUE(config.value(Configuration::ReviewsApiKey).isEmpty());
    EXPECT_TRUE(config.value(Configuration::ConsumerKey).isEmpty());
    EXPECT_TRUE(warned(config, QStringLiteral("absent.ini"))) << "an explicit file that is missing is reported";
}

TEST_F(ConfigurationTest, FileValuesOverridesAndSecrets)
{
    struct Case
    {
        const char *name;
        QFileDevice::Permissions permissions;
        QStringList arguments;
        // Only the keys listed here are compared; a case says nothing about the others.
        QHash<QString, QString> expected;
        // Each part must occur in some warning. An empty list is stricter than it looks: it means
        // there must be no warning at all.
        QStringList warningParts;
    };
    const QString path = dir.filePath(QStringLiteral("vandry.ini"));
    // Refused input falls back one step, not straight to the default: "soon" leaves the timeout at
    // the file's 1500 and not at 30000, while api/rss_base is not in the file and so gets its
    // default. In the file that others can read, consumer_key is still taken, because only the
    // secrets are held back. The --set option works both with a separate argument and with an
    // equals sign, and --device causes no warning here.
    const Case cases[] = {
        {"owner-only file: everything is read", OwnerOnly, {},
         {{Configuration::RestBase, QStringLiteral("https://api.example.test/v2/")},
          {Configuration::ConsumerKey, QStringLiteral("the-key")},
          {Configuration::ConsumerSecret, QStringLiteral("the-consumer-secret")},
          {Configuration::ReviewsApiKey, QStringLiteral("the-review-key")},
          {Configuration::ODataBase, QStringLiteral("https://odata.example.test/catalog?a=%2F,b")},
          {Configuration::NetworkTimeoutMs, QStringLiteral("1500")}},
         {}},
        {"file others can read: secrets ignored with the fix", WorldReadable, {},
         {{Configuration::ConsumerKey, QStringLiteral("the-key")},
          {Configuration::ConsumerSecret, QString()},
          {Configuration::ReviewsApiKey, QString()}},
         {path, QStringLiteral("chmod 600 ") + path, Configuration::ConsumerSecret, Configuration::ReviewsApiKey}},
        {"command line overrides the file", OwnerOnly,
         {QStringLiteral("--set"), QStringLiteral("api/consumer_key=from-cli"), QStringLiteral("--set=api/trace=true"),
          QStringLiteral("--device"), QStringLiteral("tablet")},
         {{Configuration::ConsumerKey, QStringLiteral("from-cli")},
          {Configuration::Trace, QStringLiteral("true")},
          {Configuration::ConsumerSecret, QStringLiteral("the-consumer-secret")}},
         {}},
        {"a secret on the command line is refused", OwnerOnly,
         {QStringLiteral("--set"), QStringLiteral("api/consumer_secret=typed-secret"),
          QStringLiteral("--set"), QStringLiteral("reviews/api_key=typed-key")},
         {{Configuration::ConsumerSecret, QStringLiteral("the-consumer-secret")},
          {Configuration::ReviewsApiKey, QStringLiteral("the-review-key")}},
         {QStringLiteral("not accepted on the command line")}},
        {"bad values keep the defaults", OwnerOnly,
         {QStringLiteral("--set"), QStringLiteral("network/timeout_ms=soon"),
          QStringLiteral("--set"), QStringLiteral("api/rss_base=file:///etc/passwd"),
          QStringLiteral("--set"), QStringLiteral("api/no_such_key=1"), QStringLiteral("--set"), QStringLiteral("novalue")},
         {{Configuration::NetworkTimeoutMs, QStringLiteral("1500")},
          {Configuration::RssBase, QStringLiteral("http://127.0.0.1:8765/rss")}},
         {QStringLiteral("network/timeout_ms"), QStringLiteral("api/rss_base"), QStringLiteral("api/no_such_key"),
          QStringLiteral("--set needs")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(File, c.permissions);
        // The first entry takes the place of the program name, as in a real argument list.
        const Configuration config = Configuration::fromArguments(
            QStringList{QStringLiteral("vandry"), QStringLiteral("--config"), path} + c.arguments);
        EXPECT_EQ(config.filePath(), path);
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(config.value(it.key()), it.value()) << it.key().toStdString();
        for (const QString &part : c.warningParts)
            EXPECT_TRUE(warned(config, part)) << part.toStdString() << "\n" << config.warnings().join(u'\n').toStdString();
        if (c.warningParts.isEmpty()) {
            EXPECT_TRUE(config.warnings().isEmpty()) << config.warnings().join(u'\n').toStdString();
        }
        // Runs for all cases, including those where a secret was refused, since a message about a
        // refused value could easily quote it.
        for (const QString &w : config.warnings()) {
            EXPECT_FALSE(w.contains(u"the-consumer-secret") || w.contains(u"the-review-key")
                         || w.contains(u"typed-secret") || w.contains(u"typed-key"))
                << "a warning shows a secret: " << w.toStdString();
        }
    }
}

TEST_F(ConfigurationTest, AHostSettingTakesAHostAndAPortAndNothingMore)
{
    const struct
    {
        QString value;
        bool accepted;
    } cases[] = {
        {QStringLiteral("player.example.test"), true},
        {QStringLiteral("127.0.0.1:9000"), true},
        {QStringLiteral("player.example.test/WiPlayer?movieid=1"), false},
        {QStringLiteral("someone@player.example.test"), false},
        {QStringLiteral("player.example.test#x"), false},
        {QStringLiteral("player.example.test?returnUrl=x"), false},
        {QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        for (const QString &key : {Configuration::PlayerHost, Configuration::ReturnHost}) {
            const Configuration config = Configuration::fromArguments(
                {QStringLiteral("vandry"), QStringLiteral("--config"), dir.filePath(QStringLiteral("absent.ini")),
                 QStringLiteral("--set"), key + u'=' + c.value});
            EXPECT_EQ(config.value(key), c.accepted ? c.value : QStringLiteral("127.0.0.1:8765"));
            // The file named by --config does not exist, which gives a warning of its own. Looking
            // for the key keeps that one from counting.
            EXPECT_EQ(warned(config, key), !c.accepted);
        }
    }
}

// Values that would be taken in silence and go wrong later: each gives the message and the default.
TEST_F(ConfigurationTest, OddValuesGetTheMessageAndTheDefault)
{
    const struct
    {
        QString key;
        QString value;
        bool accepted;
    } cases[] = {
        {Configuration::RestBase, QStringLiteral("https://api.example.test/v2/"), true},
        {Configuration::RestBase, QStringLiteral("https://api.example.test/v2"), false},
        {Configuration::RestBase, QStringLiteral("https://user:pw@api.example.test/v2/"), false},
        {Configuration::SchemaBase, QStringLiteral("https://api.example.test/schema"), false},
        {Configuration::CategoryBase2, QStringLiteral("https://api.example.test/nccp"), false},
        {Configuration::CategoryBase2, QStringLiteral("https://api.example.test/nccp/"), true},
        {Configuration::ODataBase, QStringLiteral("https://user@odata.example.test/catalog"), false},
        {Configuration::ODataBase, QStringLiteral("https://odata.example.test/catalog"), true},
        {Configuration::Trace, QStringLiteral("maybe"), false},
        {Configuration::Trace, QStringLiteral("On"), true},
        {Configuration::Trace, QStringLiteral("0"), true},
        {Configuration::Trace, QStringLiteral("no"), true},
        {Configuration::NetworkTimeoutMs, QStringLiteral("1"), false},
        {Configuration::NetworkTimeoutMs, QStringLiteral("99"), false},
        {Configuration::NetworkTimeoutMs, QStringLiteral("100"), true},
        {Configuration::SupportEmail, QStringLiteral("a@b?cc=evil@x"), false},
        {Configuration::SupportEmail, QStringLiteral("a@b,c@d"), false},
        {Configuration::SupportEmail, QStringLiteral("help@example.test"), true},
    };
    // Loaded from the same absent path as the cases, so it holds nothing but built-in values to
    // compare refused settings with.
    const Configuration defaults = Configuration::load(dir.filePath(QStringLiteral("absent.ini")));
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.key + u'=' + c.value).toStdString());
        const Configuration config = Configuration::fromArguments(
            {QStringLiteral("vandry"), QStringLiteral("--config"), dir.filePath(QStringLiteral("absent.ini")),
             QStringLiteral("--set"), c.key + u'=' + c.value});
        // An accepted value comes back as it was typed: "On" stays "On" and is not turned into
        // "true".
        EXPECT_EQ(config.value(c.key), c.accepted ? c.value : defaults.value(c.key));
        EXPECT_EQ(warned(config, c.key), !c.accepted) << config.warnings().join(u'\n').toStdString();
    }
}

} // namespace
