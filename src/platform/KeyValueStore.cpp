#include "platform/KeyValueStore.h"

#include "platform/Log.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// A record is {"v":1,"r":<tagged value>}; a tagged value is an object with one entry whose name
// says the type: "s" text, "b" boolean, "i" int, "l" 64-bit integer (as text, JSON numbers lose
// precision), "d" double (a number, or "nan", "inf", "-inf", "-0"), "m" map, "a" list, "sl" text list,
// "n" none.
constexpr int FormatVersion = 1;

// Writes a value's tagged form as JSON text, byte for byte what QJsonDocument's compact form
// gives: a page of rows through a document first cost ten times the rest of its write.
class RecordWriter
{
public:
    explicit RecordWriter(QByteArray &out) : _out(out) { }

    // False for a type the store cannot keep; the text is then unusable.
    bool value(const QVariant &value)
    {
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            tagged("n", [&] { _out += "null"; });
            return true;
        case QMetaType::QString:
            tagged("s", [&] { text(value.toString()); });
            return true;
        case QMetaType::Bool:
            tagged("b", [&] { _out += value.toBool() ? "true" : "false"; });
            return true;
        case QMetaType::Int:
            tagged("i", [&] { _out += QByteArray::number(value.toInt()); });
            return true;
        case QMetaType::LongLong:
            tagged("l", [&] { text(QString::number(value.toLongLong())); });
            return true;
        case QMetaType::Double:
            tagged("d", [&] { number(value.toDouble()); });
            return true;
        case QMetaType::QStringList:
            tagged("sl", [&] { list(value.toStringList(), [&](const QString &item) { text(item); return true; }); });
            return true;
        case QMetaType::QVariantList: {
            bool ok = true;
            tagged("a", [&] { ok = list(value.toList(), [&](const QVariant &item) { return this->value(item); }); });
            return ok;
        }
        case QMetaType::QVariantMap: {
            bool ok = true;
            tagged("m", [&] { ok = map(value.toMap()); });
            return ok;
        }
        default:
            return false;
        }
    }

private:
    template <class Inner>
    void tagged(const char *tag, Inner &&inner)
    {
        _out += "{\"";
        _out += tag;
        _out += "\":";
        inner();
        _out += '}';
    }

    template <class List, class Item>
    bool list(const List &items, Item &&item)
    {
        _out += '[';
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i > 0)
                _out += ',';
            if (!item(items.at(i)))
                return false;
        }
        _out += ']';
        return true;
    }

    // Keys in the map's order, which is the code-unit order a JSON object keeps.
    bool map(const QVariantMap &entries)
    {
        _out += '{';
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it != entries.begin())
                _out += ',';
            text(it.key());
            _out += ':';
            if (!value(it.value()))
                return false;
        }
        _out += '}';
        return true;
    }

    // A double as JSON keeps it: a whole number within 2^53 as an integer, anything else in its
    // shortest form; NaN, the infinities and -0 are texts, which JSON has no numbers for.
    void number(double d)
    {
        if (std::isnan(d))
            text(QStringLiteral("nan"));
        else if (std::isinf(d))
            text(d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf"));
        else if (d == 0 && std::signbit(d))
            text(QStringLiteral("-0"));
        else if (constexpr double Exact = 9007199254740992.0; d == std::trunc(d) && std::fabs(d) <= Exact)
            _out += QByteArray::number(qint64(d));
        else
            _out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    }

    // A JSON string: quote, backslash and control characters escaped, the rest as UTF-8, and a
    // lone surrogate, which UTF-8 cannot hold, as its escape.
    void text(QStringView string)
    {
        static constexpr char Hex[] = "0123456789abcdef";
        const auto escape = [&](char16_t unit) {
            const char code[] = {'\\', 'u', Hex[unit >> 12], Hex[(unit >> 8) & 0xf], Hex[(unit >> 4) & 0xf], Hex[unit & 0xf]};
            _out.append(code, sizeof code);
        };
        _out += '"';
        const char16_t *units = string.utf16();
        const qsizetype size = string.size();
        qsizetype plain = 0; // start of the run not written yet
        bool ascii = true;   // and whether it is all ASCII, the common case, copied unit by unit
        const auto flush = [&](qsizetype end) {
            if (end <= plain)
                return;
            if (!ascii) {
                _out += QStringView(units + plain, end - plain).toUtf8();
                return;
            }
            const qsizetype at = _out.size();
            _out.resize(at + end - plain);
            std::copy(units + plain, units + end, _out.data() + at);
        };
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t unit = units[i];
            if (unit >= 0x20 && unit < 0x80 && unit != u'"' && unit != u'\\')
                continue;
            ascii = ascii && unit < 0x80;
            if (unit >= 0x80 && !QChar::isSurrogate(unit))
                continue;
            if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
                ++i;
                continue;
            }
            flush(i);
            plain = i + 1;
            ascii = true;
            switch (unit) {
            case u'"': _out += "\\\""; break;
            case u'\\': _out += "\\\\"; break;
            case u'\b': _out += "\\b"; break;
            case u'\f': _out += "\\f"; break;
            case u'\n': _out += "\\n"; break;
            case u'\r': _out += "\\r"; break;
            case u'\t': _out += "\\t"; break;
            default: escape(unit);
            }
        }
        flush(size);
        _out += '"';
    }

    QByteArray &_out;
};

std::optional<QVariant> decode(const QJsonValue &json)
{
    if (!json.isObject() || json.toObject().size() != 1)
        return std::nullopt;
    const QJsonObject object = json.toObject();
    const QString tag = object.begin().key();
    const QJsonValue v = object.begin().value();

    if (tag == u"n" && v.isNull())
        return QVariant();
    if (tag == u"s" && v.isString())
        return QVariant(v.toString());
    if (tag == u"b" && v.isBool())
        return QVariant(v.toBool());
    if (tag == u"i" && v.isDouble()) {
        const double d = v.toDouble();
        if (d != std::trunc(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return std::nullopt;
        return QVariant(int(d));
    }
    if (tag == u"l" && v.isString()) {
        bool ok = false;
        const qlonglong l = v.toString().toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(l)) : std::nullopt;
    }
    if (tag == u"d") {
        if (v.isDouble())
            return QVariant(v.toDouble());
        const QString s = v.toString();
        if (s == u"nan")
            return QVariant(std::numeric_limits<double>::quiet_NaN());
        if (s == u"inf")
            return QVariant(std::numeric_limits<double>::infinity());
        if (s == u"-inf")
            return QVariant(-std::numeric_limits<double>::infinity());
        if (s == u"-0")
            return QVariant(-0.0);
        return std::nullopt;
    }
    if (tag == u"sl" && v.isArray()) {
        QStringList list;
        for (const QJsonValue item : v.toArray()) {
            if (!item.isString())
                return std::nullopt;
            list.append(item.toString());
        }
        return QVariant(list);
    }
    if (tag == u"a" && v.isArray()) {
        QVariantList list;
        for (const QJsonValue item : v.toArray()) {
            const auto decoded = decode(item);
            if (!decoded)
                return std::nullopt;
            list.append(*decoded);
        }
        return QVariant(list);
    }
    if (tag == u"m" && v.isObject()) {
        QVariantMap map;
        const QJsonObject source = v.toObject();
        for (auto it = source.begin(); it != source.end(); ++it) {
            const auto decoded = decode(it.value());
            if (!decoded)
                return std::nullopt;
            map.insert(it.key(), *decoded);
        }
        return QVariant(map);
    }
    return std::nullopt;
}

std::optional<QByteArray> serialize(const QVariant &value)
{
    QByteArray bytes = "{\"r\":";
    if (!RecordWriter(bytes).value(value))
        return std::nullopt;
    bytes += ",\"v\":" + QByteArray::number(FormatVersion) + '}';
    return bytes;
}

std::optional<QVariant> deserialize(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject record = doc.object();
    if (record.value(QStringLiteral("v")).toInt() != FormatVersion || !record.contains(QStringLiteral("r")))
        return std::nullopt;
    return decode(record.value(QStringLiteral("r")));
}

// File names come from code, but keep them to a safe set of characters anyway.
QString fileNameFor(const QString &name)
{
    QString safe;
    for (const QChar c : name)
        safe.append(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_' ? c : QChar(u'_'));
    return safe + u".sqlite";
}

QAtomicInteger<quint64> connectionCounter;

// The stores hold the subscriber's lists and the access token's key: the data folder, each store
// and the journals SQLite keeps beside it are the owner's alone. SQLite gives a journal the mode of
// its database, so a store made owner-only keeps its journals so; what an older run left open is
// tightened, never widened.
void keepToOwner(const QString &filePath)
{
    constexpr QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto tighten = [owner](const QString &path) {
        if (QFileInfo::exists(path))
            QFile::setPermissions(path, QFile::permissions(path) & owner);
    };
    const QString folder = QFileInfo(filePath).absolutePath();
    QDir().mkpath(folder);
    tighten(folder);
    QFile store(filePath);
    if (!store.exists()) // created empty, which SQLite takes for a new store
        store.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        tighten(filePath + QLatin1StringView(suffix));
}

} // namespace

struct KeyValueStore::Private
{
    QString name;
    QString filePath;
    QString connection;

    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }

    // Empty text when the store is ready, else what went wrong.
    QString open(const QString &databaseName)
    {
        if (databaseName != u":memory:")
            keepToOwner(databaseName);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(databaseName);
        if (!database.open())
            return database.lastError().text();
        QSqlQuery query(database);
        // quick_check reads every page, so a damaged file is found now rather than mid-run.
        if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
            return query.lastError().text();
        if (query.value(0).toString() != u"ok")
            return QStringLiteral("it failed its integrity check");
        query.finish();
        // A write-ahead log with normal syncing: a commit costs no sync of its own, and a killed
        // process still loses nothing it committed. A power loss can lose the last commits since
        // the log was last synced (at its checkpoints), never leave one half-written.
        if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
            return query.lastError().text();
        if (!query.exec(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)"))
            || !query.exec(QStringLiteral("SELECT key, value FROM entries LIMIT 1")))
            return query.lastError().text();
        return QString();
    }

    void close()
    {
        {
            QSqlDatabase database = db();
            database.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    // Moves the file (and a journal, log or shared index left with it) out of the way, keeping it
    // for inspection: a log left in place would be read into the new store.
    bool setAside()
    {
        const QString suffix = u".corrupt-" + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        const QString aside = filePath + suffix;
        for (const QString &companion : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            if (QFile::exists(filePath + companion) && !QFile::rename(filePath + companion, aside + companion))
                QFile::remove(filePath + companion);
        }
        return QFile::rename(filePath, aside) || QFile::remove(filePath);
    }

    // Runs one statement inside its own transaction; rolls back on any failure.
    bool write(const QString &sql, const QVariantList &bindings, const char *what)
    {
        return writeAll(sql, {bindings}, what);
    }

    // Runs one statement once per set of bindings, all inside one transaction; rolls back on any
    // failure.
    bool writeAll(const QString &sql, const QList<QVariantList> &rows, const char *what)
    {
        QSqlDatabase database = db();
        if (!database.transaction()) {
            qCWarning(lcStore) << "Store" << name << "cannot start a transaction to" << what << ":"
                               << database.lastError().text();
            return false;
        }
        bool ok = false;
        {
            QSqlQuery query(database);
            ok = query.prepare(sql);
            for (const QVariantList &bindings : rows) {
                if (!ok)
                    break;
                for (const QVariant &binding : bindings)
                    query.addBindValue(binding);
                ok = query.exec();
            }
            if (!ok)
                qCWarning(lcStore) << "Store" << name << "failed to" << what << ":" << query.lastError().text();
        }
        if (ok && database.commit())
            return true;
        if (ok)
            qCWarning(lcStore) << "Store" << name << "failed to commit" << what << ":" << database.lastError().text();
        database.rollback();
        return false;
    }
};

KeyValueStore::KeyValueStore(const QString &name, const QString &folder)
    : d(std::make_unique<Private>())
{
    d->name = name;
    d->connection = QStringLiteral("vandry.store.%1.%2").arg(name).arg(++connectionCounter);
    const QString dir = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : folder;
    d->filePath = QDir(dir).filePath(fileNameFor(name));

    const QString reason = d->open(d->filePath);
    if (reason.isEmpty())
        return;
    d->close();
    if (d->setAside() && d->open(d->filePath).isEmpty()) {
        qCWarning(lcStore).noquote() << "Store" << name << "could not be read (" << reason
                                     << "); it was set aside and replaced by an empty store";
        return;
    }
    d->close();
    // Nothing on disk works (e.g. a read-only folder): keep the run going without persistence.
    qCWarning(lcStore).noquote() << "Store" << name << "cannot use" << d->filePath << "(" << reason
                                 << "); its data is kept in memory for this run only";
    d->open(QStringLiteral(":memory:"));
}

KeyValueStore::~KeyValueStore()
{
    d->close();
}

QString KeyValueStore::filePath() const
{
    return d->filePath;
}

QVariant KeyValueStore::value(const QString &key) const
{
    QSqlQuery query(d->db());
    query.prepare(QStringLiteral("SELECT value FROM entries WHERE key = ?"));
    query.addBindValue(key);
    if (!query.exec()) {
        qCWarning(lcStore) << "Store" << d->name << "failed to read" << key << ":" << query.lastError().text();
        return QVariant();
    }
    if (!query.next())
        return QVariant();
    return readValue(key, query.value(0).toByteArray());
}

QHash<QString, QByteArray> KeyValueStore::storedValues(const QStringList &keys) const
{
    QHash<QString, QByteArray> found;
    if (keys.isEmpty())
        return found;
    QSqlQuery query(d->db());
    QStringList marks;
    for (qsizetype i = 0; i < keys.size(); ++i)
        marks.append(QStringLiteral("?"));
    query.prepare(u"SELECT key, value FROM entries WHERE key IN (" + marks.join(u',') + u")");
    for (const QString &key : keys)
        query.addBindValue(key);
    if (!query.exec()) {
        qCWarning(lcStore) << "Store" << d->name << "failed to read" << keys << ":" << query.lastError().text();
        return found;
    }
    while (query.next())
        found.insert(query.value(0).toString(), query.value(1).toByteArray());
    return found;
}

QVariant KeyValueStore::readValue(const QString &key, const QByteArray &stored) const
{
    const auto decoded = deserialize(stored);
    if (!decoded) {
        qCWarning(lcStore) << "Store" << d->name << "holds a value under" << key
                           << "that does not read back; it counts as missing";
        return QVariant();
    }
    return *decoded;
}

bool KeyValueStore::contains(const QString &key) const
{
    QSqlQuery query(d->db());
    query.prepare(QStringLiteral("SELECT 1 FROM entries WHERE key = ?"));
    query.addBindValue(key);
    return query.exec() && query.next();
}

QStringList KeyValueStore::keys() const
{
    QStringList result;
    QSqlQuery query(d->db());
    if (!query.exec(QStringLiteral("SELECT key FROM entries ORDER BY key"))) {
        qCWarning(lcStore) << "Store" << d->name << "failed to list its keys:" << query.lastError().text();
        return result;
    }
    while (query.next())
        result.append(query.value(0).toString());
    return result;
}

bool KeyValueStore::isEmpty() const
{
    QSqlQuery query(d->db());
    return !(query.exec(QStringLiteral("SELECT 1 FROM entries LIMIT 1")) && query.next());
}

bool KeyValueStore::setValue(const QString &key, const QVariant &value)
{
    return setValues({{key, value}});
}

bool KeyValueStore::setValues(const QList<std::pair<QString, QVariant>> &values)
{
    QList<QVariantList> rows;
    rows.reserve(values.size());
    for (const auto &[key, value] : values) {
        const auto bytes = serialize(value);
        if (!bytes) {
            qCWarning(lcStore) << "Store" << d->name << "cannot keep a value of type" << value.metaType().name()
                               << "under" << key;
            return false;
        }
        rows.append({key, *bytes});
    }
    return d->writeAll(QStringLiteral("INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)"), rows, "write");
}

bool KeyValueStore::remove(const QString &key)
{
    return d->write(QStringLiteral("DELETE FROM entries WHERE key = ?"), {key}, "remove");
}

bool KeyValueStore::clear()
{
    return d->write(QStringLiteral("DELETE FROM entries"), {}, "clear");
}
