#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

// Every outside address, key and id the application uses. Read from one INI file (--config, else
// the user's config folder) with command-line overrides (--set section/key=value) for what is not
// secret. Secrets are read only from an owner-only (0600) file. Defaults point at the local
// stand-in on its default port.
class Configuration
{
public:
    // Keys, as "section/key" in the INI file.
    static inline const QString RestBase = QStringLiteral("api/rest_base");             // ends in "/"
    static inline const QString ODataBase = QStringLiteral("api/odata_base");           // no trailing "/"
    static inline const QString RssBase = QStringLiteral("api/rss_base");               // no trailing "/"
    static inline const QString WebSiteBase = QStringLiteral("api/web_site_base");      // the service's web site
    static inline const QString SchemaBase = QStringLiteral("api/schema_base");         // ends in "/"
    static inline const QString CategoryBase2 = QStringLiteral("api/category_base_2");  // ends in "/"
    static inline const QString ConsumerKey = QStringLiteral("api/consumer_key");
    static inline const QString ConsumerSecret = QStringLiteral("api/consumer_secret"); // secret
    static inline const QString Trace = QStringLiteral("api/trace");                    // true/false, 1/0, yes/no, on/off
    static inline const QString MakerBase = QStringLiteral("site/maker_base");          // the maker's web site
    static inline const QString SupportEmail = QStringLiteral("site/support_email");   // one plain address
    static inline const QString BlogUrl = QStringLiteral("site/blog_url");
    static inline const QString ReleaseNotesUrl = QStringLiteral("site/release_notes_url");
    static inline const QString ApiProjectUrl = QStringLiteral("site/api_project_url");
    static inline const QString MakerHomeUrl = QStringLiteral("site/maker_home_url");
    static inline const QString AnalyticsCollector = QStringLiteral("analytics/collector_url");
    static inline const QString AnalyticsPropertyId = QStringLiteral("analytics/property_id");
    static inline const QString ReviewsBase = QStringLiteral("reviews/base");
    static inline const QString ReviewsApiKey = QStringLiteral("reviews/api_key");      // secret
    static inline const QString ReviewsImageHost = QStringLiteral("reviews/image_host"); // the critic icons' host
    static inline const QString ImdbBase = QStringLiteral("imdb/base");
    // Hosts (name or address, optional port) of the streaming player's launch address and of the
    // return address it hands back to the application.
    static inline const QString PlayerHost = QStringLiteral("player/host");
    static inline const QString ReturnHost = QStringLiteral("site/return_host");
    static inline const QString NetworkTimeoutMs = QStringLiteral("network/timeout_ms"); // 30000, at least 100
    static inline const QString PicturesDiskLimitMb = QStringLiteral("pictures/disk_limit_mb"); // 100

    // Loads the file (empty path: the default location; a missing file gives the defaults) and
    // applies the overrides. Problems (unreadable file, secrets in a file others can read,
    // a secret given as an override) are collected in warnings(), never fatal.
    static Configuration load(const QString &path, const QHash<QString, QString> &overrides = {});
    // Parses "--config FILE" and "--set section/key=value" out of the arguments.
    static Configuration fromArguments(const QStringList &arguments);

    QString value(const QString &key) const;
    QUrl url(const QString &key) const;
    bool flag(const QString &key) const;
    int integer(const QString &key, int fallback) const;
    QStringList warnings() const { return _warnings; }
    QString filePath() const { return _filePath; }

    static bool isSecret(const QString &key);
    // One address, name@host, and nothing more.
    static bool isPlainEmailAddress(const QString &address);
    static QString defaultFilePath();

    // For tests: a configuration from plain values, defaults filling the rest.
    static Configuration fromValues(const QHash<QString, QString> &values);

private:
    QHash<QString, QString> _values;
    QStringList _warnings;
    QString _filePath;
};
