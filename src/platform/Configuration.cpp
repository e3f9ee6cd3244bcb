/*
 * Builds the settings in layers: built-in defaults, then the INI file, then the --set options.
 * fromArguments() gathers the options and hands them to load(), which passes file and option
 * values through the same check for known keys and acceptable values. A refused entry becomes a
 * warning in the result, not a failure, so load() returns a filled object even when the file
 * cannot be read. fromValues() lays its values over the defaults without that check. The readers
 * look up the stored text and convert it at each call.
 */
#include "platform/Configuration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString StandIn = QStringLiteral("http://127.0.0.1:8765");

// Every key with its default. Secrets have no default: they come from an owner-only file only.
const QHash<QString, QString> &defaults()
{
    // Built on the first call and shared afterwards. load() also uses it as the list of known
    // keys, so a new setting needs an entry here or it is ignored with a warning.
    static const QHash<QString, QString> values = {
        {Configuration::RestBase, StandIn + u"/api/"},
        {Configuration::ODataBase, StandIn + u"/odata"},
        {Configuration::RssBase, StandIn + u"/rss"},
        {Configuration::WebSiteBase, StandIn + u"/web"},
        {Configuration::SchemaBase, StandIn + u"/schema/"},
        {Configuration::CategoryBase2, StandIn + u"/nccp/"},
        {Configuration::ConsumerKey, QString()},
        {Configuration::ConsumerSecret, QString()},
        {Configuration::Trace, QStringLiteral("false")},
        {Configuration::MakerBase, StandIn + u"/maker"},
        {Configuration::SupportEmail, QStringLiteral("support@vandry.invalid")},
        {Configuration::BlogUrl, StandIn + u"/maker/blog"},
        {Configuration::ReleaseNotesUrl, StandIn + u"/maker/release-notes"},
        {Configuration::ApiProjectUrl, StandIn + u"/maker/api-project"},
        {Configuration::MakerHomeUrl, StandIn + u"/maker/"},
        {Configuration::AnalyticsCollector, StandIn + u"/analytics/collect"},
        {Configuration::AnalyticsPropertyId, QStringLiteral("VA-4729351-2")},
        {Configuration::ReviewsBase, StandIn + u"/reviews/api/public/v1.0"},
        {Configuration::ReviewsApiKey, QString()},
        {Configuration::ReviewsImageHost, StandIn + u"/reviews"},
        {Configuration::ImdbBase, StandIn + u"/imdb"},
        {Configuration::PlayerHost, QStringLiteral("127.0.0.1:8765")},
        {Configuration::ReturnHost, QStringLiteral("127.0.0.1:8765")},
        {Configuration::NetworkTimeoutMs, QStringLiteral("30000")},
        {Configuration::PicturesDiskLimitMb, QStringLiteral("100")},
    };
    return values;
}

bool isAddress(const QString &key)
{
    // Decides which values must pass the address checks in problemWith(): those whose key has one
    // of the two endings, and the four named here.
    return key.endsWith(u"_base") || key.endsWith(u"_url") || key == Configuration::CategoryBase2
        || key == Configuration::ReviewsBase
        || key == Configuration::ReviewsImageHost || key == Configuration::ImdbBase;
}

// Bases that paths are joined to as they are.
bool endsInSlash(const QString &key)
{
    return key == Configuration::RestBase || key == Configuration::SchemaBase || key == Configuration::CategoryBase2;
}

// The smallest timeout; below it no answer could arrive in time.
constexpr int MinimumTimeoutMs = 100;

// Checks a value for its key; returns an empty text when it is acceptable, else the reason.
QString problemWith(const QString &key, const QString &value)
{
    if (isAddress(key)) {
        // Strict mode refuses malformed encoding instead of repairing it. url() parses the same
        // way, so an address accepted here reads the same there.
        const QUrl url = QUrl::fromEncoded(value.toUtf8(), QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty())
            return QStringLiteral("is not an http or https address");
        // A password in an address would travel with every request and stand in the logs.
        if (!url.userInfo().isEmpty())
            return QStringLiteral("carries a user name or password");
        // Joining "items" to a base of "/api" would give "/apiitems", so the slash has to be in
        // the value.
        if (endsInSlash(key) && !url.path().endsWith(u'/'))
            return QStringLiteral("does not end in \"/\"");
    }
    if (key == Configuration::Trace) {
        static const QStringList accepted = {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("1"),
                                             QStringLiteral("0"),    QStringLiteral("yes"),   QStringLiteral("no"),
                                             QStringLiteral("on"),   QStringLiteral("off")};
        // Accepts the same spellings as flag(), plus their opposites, ignoring case and outer
        // spaces. A word added to one needs adding to the other.
        if (!accepted.contains(value.trimmed().toLower()))
            return QStringLiteral("is not true or false");
    }
    if (key == Configuration::SupportEmail && !Configuration::isPlainEmailAddress(value))
        return QStringLiteral("is not one plain e-mail address");
    if (key == Configuration::PlayerHost || key == Configuration::ReturnHost) {
        // A host alone: nothing of it may add a path, a query or a user to the address it goes in.
        const QUrl url = QUrl::fromEncoded(QByteArrayLiteral("http://") + value.toUtf8(), QUrl::StrictMode);
        if (value.isEmpty() || !url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()
            || !url.path().isEmpty() || url.hasQuery() || url.hasFragment())
            return QStringLiteral("is not a host name with an optional port");
    }
    if (key == Configuration::NetworkTimeoutMs) {
        bool ok = false;
        const int ms = value.toInt(&ok);
        // toInt() also clears ok for a number too large for an int. 99 is refused, 100 is
        // accepted.
        if (!ok || ms < MinimumTimeoutMs)
            return QStringLiteral("is not a number of milliseconds of %1 or more").arg(MinimumTimeoutMs);
    }
    if (key == Configuration::PicturesDiskLimitMb) {
        bool ok = false;
        const int mb = value.toInt(&ok);
        // The accepted range is 1 to 100000.
        if (!ok || mb <= 0 || mb > 100000)
            return QStringLiteral("is not a positive number of megabytes");
    }
    return QString();
}

bool ownerOnly(const QString &path)
{
    // Any single permission for group or others is enough to fail: mode 600 passes, 640 does not.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (QFileInfo(path).permissions() & others) == 0;
}

// A small INI reader: "[section]" lines, "key = value" lines, ';' or '#' comments. Values are
// taken as written (no list or escape interpretation), so addresses keep their exact bytes.
bool readIni(const QString &path, QHash<QString, QString> &values, QStringList &warnings)
{
    // Collects the raw texts under "section/key" names without judging them; load() does that.
    // Lines that cannot be used add a warning and reading goes on.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        warnings << QStringLiteral("Cannot read the configuration file %1 (%2); using the defaults.")
                        .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    QString section;
    int lineNumber = 0;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        // Counted before anything is skipped, so that the number in a warning matches the line in
        // the file, blank lines and comments included.
        ++lineNumber;
        // Trimming also removes the carriage return left over from Windows line ends.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Covers both a line without '=' (-1) and one with nothing before it (0).
        if (eq <= 0) {
            warnings << QStringLiteral("%1, line %2: not a \"key = value\" line; ignored.")
                            .arg(QDir::toNativeSeparators(path))
                            .arg(lineNumber);
            continue;
        }
        // Only the first '=' splits the line, so an address may contain more of them in its query.
        QString value = line.mid(eq + 1).trimmed();
        // One pair of outer quotes is removed, which lets a value keep spaces at its ends. The
        // size check leaves a lone quote as it is.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        const QString key = line.left(eq).trimmed();
        // "trace = on" under "[log]" is stored as "log/trace"; before any section the key stands
        // alone. A repeated key keeps its last value.
        values.insert(section.isEmpty() ? key : section + u'/' + key, value);
    }
    return true;
}

} // namespace

bool Configuration::isPlainEmailAddress(const QString &address)
{
    // Nothing that could add a header, a recipient or a body to the report's mailto address.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._+-]+@[A-Za-z0-9.-]+$"));
    // The anchors make the whole text match, so '?', '&', '%', commas and spaces are all refused.
    // The part after '@' needs no dot.
    return pattern.match(address).hasMatch();
}

bool Configuration::isSecret(const QString &key)
{
    // Governs both restrictions in load(): the file must be owner-only, and the command line is
    // refused. ConsumerKey is not among them.
    return key == ConsumerSecret || key == ReviewsApiKey;
}

QString Configuration::defaultFilePath()
{
    // The generic location does not depend on the application name set in Qt, so the folder is
    // spelled out here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/vandry/vandry.ini";
}

Configuration Configuration::fromValues(const QHash<QString, QString> &values)
{
    Configuration config;
    config._values = defaults();
    // Keys without a default are added too, and no warnings are made.
    for (auto it = values.begin(); it != values.end(); ++it)
        config._values.insert(it.key(), it.value());
    return config;
}

Configuration Configuration::load(const QString &path, const QHash<QString, QString> &overrides)
{
    Configuration config;
    config._values = defaults();
    // A missing file is reported only when the caller named it; running without the default file
    // is normal.
    const bool explicitPath = !path.isEmpty();
    config._filePath = explicitPath ? path : defaultFilePath();
    const QString shownPath = QDir::toNativeSeparators(config._filePath);

    // The single gate for file and option values: the key must be known first, then the value
    // acceptable. The origin only serves the warning text.
    auto apply = [&config](const QString &key, const QString &value, const QString &origin) {
        if (!defaults().contains(key)) {
            config._warnings << QStringLiteral("Unknown setting \"%1\" in %2; ignored.").arg(key, origin);
            return;
        }
        const QString problem = problemWith(key, value);
        if (!problem.isEmpty()) {
            config._warnings << QStringLiteral("The setting \"%1\" in %2 %3; the default is used.")
                                    .arg(key, origin, problem);
            return;
        }
        config._values.insert(key, value);
    };

    QHash<QString, QString> fileValues;
    if (QFileInfo::exists(config._filePath)) {
        readIni(config._filePath, fileValues, config._warnings);
    } else if (explicitPath) {
        config._warnings << QStringLiteral("The configuration file %1 does not exist; using the defaults.")
                                .arg(shownPath);
    }

    QStringList ignoredSecrets;
    // Permissions are looked up only when the file yielded something. One answer covers all
    // secrets in the file; its other settings are used either way.
    const bool secretsAllowed = fileValues.isEmpty() || ownerOnly(config._filePath);
    for (auto it = fileValues.begin(); it != fileValues.end(); ++it) {
        if (isSecret(it.key()) && !secretsAllowed) {
            // An empty secret gives nothing away and is skipped without a warning.
            if (!it.value().isEmpty())
                ignoredSecrets << it.key();
            continue;
        }
        apply(it.key(), it.value(), shownPath);
    }
    if (!ignoredSecrets.isEmpty()) {
        // A QHash has no fixed order, so sorting keeps the message the same from one start to the
        // next.
        ignoredSecrets.sort();
        config._warnings << QStringLiteral("The configuration file %1 can be read by other users, so its "
                                           "secrets (%2) are ignored. Make it owner-only: chmod 600 %1")
                                .arg(shownPath, ignoredSecrets.join(QStringLiteral(", ")));
    }

    // Applied after the file, so an accepted option replaces the file's value for the same key.
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        // Command-line arguments can show up in process lists and shell history. The warning names
        // the key but leaves out its value.
        if (isSecret(it.key())) {
            config._warnings << QStringLiteral("The secret \"%1\" is not accepted on the command line; put it "
                                               "in the configuration file %2 and make that file owner-only "
                                               "(chmod 600).")
                                    .arg(it.key(), shownPath);
            continue;
        }
        apply(it.key(), it.value(), QStringLiteral("the command line"));
    }
    return config;
}

Configuration Configuration::fromArguments(const QStringList &arguments)
{
    QString path;
    QHash<QString, QString> overrides;
    QStringList warnings;
    // Starts at 1 because the first argument is the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        QString option;
        QString value;
        bool hasValue = false;
        if (arg == u"--config" || arg == u"--set") {
            option = arg;
            hasValue = i + 1 < arguments.size();
            // Takes the next argument as the value, whatever it looks like, and moves past it so
            // that it is not read as an option itself.
            if (hasValue)
                value = arguments.at(++i);
        } else if (arg.startsWith(u"--config=") || arg.startsWith(u"--set=")) {
            // The first '=' ends the option name: "--set=a/b=c" gives the option "--set" and the
            // value "a/b=c", which is split again below.
            const qsizetype eq = arg.indexOf(u'=');
            option = arg.left(eq);
            value = arg.mid(eq + 1);
            hasValue = true;
        } else {
            continue; // other options belong to other parts of the application
        }
        if (!hasValue || value.isEmpty()) {
            warnings << QStringLiteral("%1 needs a value; ignored.").arg(option);
            continue;
        }
        if (option == u"--config") {
            // When the option is repeated, the last path counts.
            path = value;
            continue;
        }
        const qsizetype eq = value.indexOf(u'=');
        if (eq <= 0) {
            // the value is not echoed: it may be a mistyped secret
            warnings << QStringLiteral("--set needs section/key=value; ignored.");
            continue;
        }
        // Only the key is trimmed; the value stays as typed, including any further '='. Repeating
        // a key keeps the last value.
        overrides.insert(value.left(eq).trimmed(), value.mid(eq + 1));
    }
    Configuration config = load(path, overrides);
    // load() starts with a fresh list, so the warnings about the arguments are put in front of its
    // own.
    config._warnings = warnings + config._warnings;
    return config;
}

QString Configuration::value(const QString &key) const
{
    // An unknown key gives a null text.
    return _values.value(key);
}

QUrl Configuration::url(const QString &key) const
{
    return QUrl::fromEncoded(_values.value(key).toUtf8(), QUrl::StrictMode);
}

bool Configuration::flag(const QString &key) const
{
    // Anything but the four accepted words, including an unknown key, counts as false.
    const QString v = _values.value(key).trimmed().toLower();
    return v == u"true" || v == u"1" || v == u"yes" || v == u"on";
}

int Configuration::integer(const QString &key, int fallback) const
{
    bool ok = false;
    const int v = _values.value(key).trimmed().toInt(&ok);
    // The fallback is used when the text is missing, not a whole number or too large for an int; a
    // stored 0 is returned as 0.
    return ok ? v : fallback;
}
