#include "platform/KeyValueStore.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const QString StoreName = QStringLiteral("com.example.test-store");

// Same shape and value, NaN equal to NaN, all the way down.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
    }
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList(), y = b.toList();
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), sameValue);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap(), y = b.toMap();
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.begin(); it != x.end(); ++it) {
            if (!sameValue(it.value(), y.value(it.key())))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

std::string show(const QVariant &v)
{
    QString text;
    QDebug(&text) << v;
    return text.toStdString();
}

class KeyValueStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString filePath() const { return KeyValueStore(StoreName, dir.path()).filePath(); }

    // Puts raw bytes under a key, past the store's own serializer.
    void writeRaw(const QString &key, const QByteArray &bytes)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            db.setDatabaseName(filePath());
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            query.prepare(QStringLiteral("INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)"));
            query.addBindValue(key);
            query.addBindValue(bytes);
            ASSERT_TRUE(query.exec());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    }

    // The stores set aside, without the log and index files that went with them.
    QStringList setAsideFiles() const
    {
        QStringList stores = QDir(dir.path()).entryList({QFileInfo(filePath()).fileName() + u".corrupt-*"}, QDir::Files);
        stores.removeIf([](const QString &name) { return name.endsWith(u"-wal") || name.endsWith(u"-shm") || name.endsWith(u"-journal"); });
        return stores;
    }

    QTemporaryDir dir;
};

TEST_F(KeyValueStoreTest, RecordsReadBackInTheShapeTheyWereWritten)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QVariantMap nested{
        {QStringLiteral("list"),
         QVariantList{QVariantMap{{QStringLiteral("nan"), nan}}, QVariantList{}, QVariant(), QVariantList{QVariantList{1}}}},
        {QStringLiteral("names"), QStringList{QStringLiteral("a"), QString()}},
        {QStringLiteral("empty"), QVariantMap{}},
        {QStringLiteral("flag"), false},
        {QStringLiteral("big"), qlonglong(1) << 60},
    };
    const QList<QVariant> values = {
        QString(), QStringLiteral("text with ü, 'quotes' and \"more\""), true, false, 0, -7,
        std::numeric_limits<int>::max(), qlonglong(-9007199254740993LL), qlonglong(3), 0.1, -0.0, 3.0, nan, inf, -inf,
        1e-310, QVariantMap{}, QVariantList{}, QStringList{}, QStringList{QStringLiteral("x"), QStringLiteral("y")},
        nested, QVariant(),
    };

    {
        KeyValueStore store(StoreName, dir.path());
        for (qsizetype i = 0; i < values.size(); ++i)
            ASSERT_TRUE(store.setValue(QString::number(i), values[i])) << i;
        for (qsizetype i = 0; i < values.size(); ++i)
            EXPECT_TRUE(sameValue(store.value(QString::number(i)), values[i])) << i << show(store.value(QString::number(i)));
    }
    // and after reopening the file
    KeyValueStore reopened(StoreName, dir.path());
    EXPECT_EQ(reopened.keys().size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant back = reopened.value(QString::number(i));
        EXPECT_TRUE(sameValue(back, values[i])) << i << " wrote " << show(values[i]) << " read " << show(back);
    }
    EXPECT_TRUE(setAsideFiles().isEmpty());
}

// The bytes a value is kept as: the format older runs wrote and read, which a store written now
// must still be to them.
TEST_F(KeyValueStoreTest, AValueIsStoredInTheRecordFormat)
{
    const QString lone = QString(QChar(0xD800)) + u"x" + QChar(0xDC00);
    const QString pair = QString::fromUtf16(u"\U0001F600");
    const struct
    {
        QVariant value;
        QByteArray stored;
    } cases[] = {
        {QVariant(), R"({"r":{"n":null},"v":1})"},
        {QString(), R"({"r":{"s":""},"v":1})"},
        {QStringLiteral("a\"b\\c/\b\f\n\r\t\x01\x1f\x7f"), R"({"r":{"s":"a\"b\\c/\b\f\n\r\t\u0001\u001f)" "\x7f" R"("},"v":1})"},
        {QString(QStringLiteral("é €") + pair), "{\"r\":{\"s\":\"\xc3\xa9 \xe2\x82\xac\xf0\x9f\x98\x80\"},\"v\":1}"},
        {lone, R"({"r":{"s":"\ud800x\udc00"},"v":1})"},
        {true, R"({"r":{"b":true},"v":1})"},
        {-7, R"({"r":{"i":-7},"v":1})"},
        {qlonglong(-9007199254740993LL), R"({"r":{"l":"-9007199254740993"},"v":1})"},
        {3.0, R"({"r":{"d":3},"v":1})"},
        {0.1, R"({"r":{"d":0.1},"v":1})"},
        {1e15, R"({"r":{"d":1000000000000000},"v":1})"},
        {1e16, R"({"r":{"d":1e+16},"v":1})"},
        {-0.0, R"({"r":{"d":"-0"},"v":1})"},
        {std::numeric_limits<double>::quiet_NaN(), R"({"r":{"d":"nan"},"v":1})"},
        {-std::numeric_limits<double>::infinity(), R"({"r":{"d":"-inf"},"v":1})"},
        {QStringList{QStringLiteral("x"), QString()}, R"({"r":{"sl":["x",""]},"v":1})"},
        {QVariantList{1, QVariantList{}, QVariantMap{}}, R"({"r":{"a":[{"i":1},{"a":[]},{"m":{}}]},"v":1})"},
        {QVariantMap{{QStringLiteral("b"), 1}, {QStringLiteral("B\""), QVariant()}, {QStringLiteral("a"), QStringList{}}},
         R"({"r":{"m":{"B\"":{"n":null},"a":{"sl":[]},"b":{"i":1}}},"v":1})"},
    };
    {
        KeyValueStore store(StoreName, dir.path());
        for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i)
            ASSERT_TRUE(store.setValue(QString::number(i), cases[i].value)) << i;
    }
    QHash<QString, QByteArray> stored;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(filePath());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT key, value FROM entries")));
        while (query.next())
            stored.insert(query.value(0).toString(), query.value(1).toByteArray());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    KeyValueStore store(StoreName, dir.path());
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        EXPECT_EQ(stored.value(QString::number(i)), cases[i].stored) << i;
        EXPECT_TRUE(sameValue(store.value(QString::number(i)), cases[i].value)) << i << show(store.value(QString::number(i)));
    }
}

TEST_F(KeyValueStoreTest, OverwriteRemoveAndClear)
{
    KeyValueStore store(StoreName, dir.path());
    EXPECT_TRUE(store.isEmpty());
    EXPECT_FALSE(store.value(QStringLiteral("missing")).isValid());
    ASSERT_TRUE(store.setValue(QStringLiteral("a"), 1));
    ASSERT_TRUE(store.setValue(QStringLiteral("a"), QStringLiteral("one")));
    ASSERT_TRUE(store.setValue(QStringLiteral("b'; DROP TABLE entries; --"), 2));
    EXPECT_EQ(store.value(QStringLiteral("a")), QVariant(QStringLiteral("one")));
    EXPECT_EQ(store.keys(), (QStringList{QStringLiteral("a"), QStringLiteral("b'; DROP TABLE entries; --")}));

    ASSERT_TRUE(store.remove(QStringLiteral("a")));
    EXPECT_FALSE(store.contains(QStringLiteral("a")));
    EXPECT_TRUE(store.contains(QStringLiteral("b'; DROP TABLE entries; --")));

    ASSERT_TRUE(store.setValue(QStringLiteral("c"), QVariantMap{{QStringLiteral("x"), 1}}));
    ASSERT_TRUE(store.clear());
    EXPECT_TRUE(store.isEmpty());
    EXPECT_TRUE(KeyValueStore(StoreName, dir.path()).isEmpty());
}

TEST_F(KeyValueStoreTest, AValueOfAnUnsupportedTypeIsRefusedAndNothingIsWritten)
{
    KeyValueStore store(StoreName, dir.path());
    ASSERT_TRUE(store.setValue(QStringLiteral("k"), 1));
    EXPECT_FALSE(store.setValue(QStringLiteral("k"), QVariantMap{{QStringLiteral("when"), QDateTime::currentDateTime()}}));
    EXPECT_EQ(store.value(QStringLiteral("k")), QVariant(1));
    // One bad value in a set refuses the whole set.
    EXPECT_FALSE(store.setValues({{QStringLiteral("k"), 2}, {QStringLiteral("j"), QDateTime::currentDateTime()}}));
    EXPECT_EQ(store.value(QStringLiteral("k")), QVariant(1));
    EXPECT_FALSE(store.contains(QStringLiteral("j")));
}

TEST_F(KeyValueStoreTest, TwoStoresAtOnceKeepTheirOwnData)
{
    KeyValueStore app(QStringLiteral("app"), dir.path());
    KeyValueStore client(QStringLiteral("com.netflix.webapis.storage"), dir.path());
    ASSERT_TRUE(app.setValue(QStringLiteral("k"), QStringLiteral("app")));
    ASSERT_TRUE(client.setValue(QStringLiteral("k"), QStringLiteral("client")));
    ASSERT_TRUE(app.clear());
    EXPECT_FALSE(app.contains(QStringLiteral("k")));
    EXPECT_EQ(client.value(QStringLiteral("k")), QVariant(QStringLiteral("client")));
    EXPECT_NE(app.filePath(), client.filePath());
}

TEST_F(KeyValueStoreTest, AValueThatDoesNotReadBackCountsAsMissing)
{
    { KeyValueStore(StoreName, dir.path()).setValue(QStringLiteral("good"), QStringLiteral("fine")); }
    const QByteArray broken[] = {
        "not json at all",
        "",
        R"({"v":1})",
        R"({"v":2,"r":{"s":"from a later format"}})",
        R"({"v":1,"r":{"x":"unknown tag"}})",
        R"({"v":1,"r":{"i":"12"}})",
        R"({"v":1,"r":{"i":1.5}})",
        R"({"v":1,"r":{"s":"two tags","b":true}})",
        R"({"v":1,"r":{"m":{"a":{"a":[{"s":"ok"},{"q":1}]}}}})",
        R"({"v":1,"r":{"sl":["a",1]}})",
        R"({"v":1,"r":{"d":"1.0"}})",
        R"([1,2,3])",
    };
    for (const QByteArray &bytes : broken)
        writeRaw(QString::fromUtf8(bytes), bytes);

    KeyValueStore store(StoreName, dir.path());
    for (const QByteArray &bytes : broken)
        EXPECT_FALSE(store.value(QString::fromUtf8(bytes)).isValid()) << bytes.constData();
    EXPECT_EQ(store.value(QStringLiteral("good")), QVariant(QStringLiteral("fine")));
    EXPECT_TRUE(setAsideFiles().isEmpty());
}

TEST_F(KeyValueStoreTest, TheStoreItsJournalsAndItsFolderAreTheOwnersAlone)
{
    constexpr QFile::Permissions ownerFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    constexpr QFile::Permissions ownerFolder = ownerFile | QFile::ExeOwner | QFile::ExeUser;
    const auto mode = [](const QString &path) { return QFile::permissions(path); };
    const QString everyone = dir.filePath(u"shared"_s);

    // A new folder and store; then one left by an older run with its journals open to everyone.
    struct Case
    {
        QString folder;
        bool leftByOlderRun;
    };
    const Case cases[] = {{dir.filePath(u"new/data"_s), false}, {everyone, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const QString file = QDir(c.folder).filePath(StoreName + u".sqlite"_s);
        const QStringList journals{file + u"-journal"_s, file + u"-wal"_s, file + u"-shm"_s};
        if (c.leftByOlderRun) {
            ASSERT_TRUE(QDir().mkpath(c.folder));
            KeyValueStore(StoreName, c.folder).setValue(u"k"_s, 1);
            const QFile::Permissions open = ownerFile | QFile::ReadGroup | QFile::ReadOther;
            ASSERT_TRUE(QFile::setPermissions(c.folder, ownerFolder | QFile::ReadOther | QFile::ExeOther));
            for (const QString &path : QStringList{file} + journals) {
                QFile touch(path);
                ASSERT_TRUE(touch.open(QIODevice::Append));
                touch.close();
                ASSERT_TRUE(QFile::setPermissions(path, open));
            }
        }
        KeyValueStore store(StoreName, c.folder);
        ASSERT_EQ(store.filePath(), file);
        ASSERT_TRUE(store.setValue(u"token"_s, u"key"_s));
        EXPECT_EQ(mode(c.folder), ownerFolder);
        EXPECT_EQ(mode(file), ownerFile);
        for (const QString &path : journals) {
            if (QFileInfo::exists(path)) {
                EXPECT_EQ(mode(path), ownerFile) << path.toStdString();
            }
        }
        EXPECT_EQ(store.value(u"token"_s), QVariant(u"key"_s));
        if (c.leftByOlderRun) {
            EXPECT_EQ(store.value(u"k"_s), QVariant(1));
        }
    }
}

TEST_F(KeyValueStoreTest, ACorruptFileIsSetAsideAndAnEmptyStoreWorks)
{
    QByteArray valid;
    {
        KeyValueStore store(StoreName, dir.path());
        for (int i = 0; i < 200; ++i)
            store.setValue(QString::number(i), QString(500, u'x'));
    }
    {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        valid = file.readAll();
    }
    QByteArray scrambled = valid;
    for (qsizetype i = 4096; i < scrambled.size(); i += 7)
        scrambled[i] = char(i * 31);
    static constexpr char garbage[] = "this is not a database, just garbage bytes\x00\xff\x10";
    const QByteArray contents[] = {
        QByteArray(garbage, sizeof garbage - 1), // the literal's own length, its zero byte kept
        QByteArray(8192, '\xA5'),
        valid.left(valid.size() / 2), // cut short
        scrambled,                    // a valid header over damaged pages
    };
    for (const QByteArray &bytes : contents) {
        SCOPED_TRACE(bytes.left(16).toHex().toStdString());
        for (const QString &f : setAsideFiles())
            QFile::remove(dir.filePath(f));
        {
            QFile file(filePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        {
            KeyValueStore store(StoreName, dir.path());
            EXPECT_TRUE(store.isEmpty());
            ASSERT_TRUE(store.setValue(QStringLiteral("after"), QVariantList{1, 2}));
            EXPECT_EQ(store.value(QStringLiteral("after")), QVariant(QVariantList{1, 2}));
        }
        EXPECT_EQ(KeyValueStore(StoreName, dir.path()).value(QStringLiteral("after")), QVariant(QVariantList{1, 2}));
        const QStringList aside = setAsideFiles();
        ASSERT_EQ(aside.size(), 1);
        QFile kept(dir.filePath(aside.first()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bytes) << "the damaged file is kept as it was";
    }
}

// A log and shared index that a crash left beside a damaged file never reach the empty store
// that replaces it: what is left of them goes aside with the file.
TEST_F(KeyValueStoreTest, ACorruptFileTakesItsLogAndIndexAside)
{
    const QByteArray log = "a write-ahead log of another store";
    for (const auto &[suffix, bytes] : {std::pair{QStringLiteral("-wal"), log}, std::pair{QStringLiteral("-shm"), QByteArray(32768, '\x5a')},
                                        std::pair{QString(), QByteArray(8192, '\xA5')}}) {
        QFile file(filePath() + suffix);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    {
        KeyValueStore store(StoreName, dir.path());
        EXPECT_TRUE(store.isEmpty());
        ASSERT_TRUE(store.setValue(QStringLiteral("after"), 1));
    }
    EXPECT_EQ(KeyValueStore(StoreName, dir.path()).value(QStringLiteral("after")), QVariant(1));
    ASSERT_EQ(setAsideFiles().size(), 1);
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile left(filePath() + suffix);
        EXPECT_FALSE(left.open(QIODevice::ReadOnly) && left.readAll().contains(log.left(16))) << suffix.toStdString();
    }
    // The new store keeps a write-ahead log: its header says so (file format version 2).
    QFile store(filePath());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray header = store.read(20);
    ASSERT_EQ(header.size(), 20);
    EXPECT_EQ(int(header.at(18)), 2);
    EXPECT_EQ(int(header.at(19)), 2);
}

// A record whose parts must agree: a torn write would show as a mismatch. Large enough that a
// write takes long enough to be killed inside.
QVariantMap record(int n)
{
    QVariantList items;
    for (int i = 0; i < 1000; ++i)
        items.append(QVariantMap{{QStringLiteral("n"), n}, {QStringLiteral("text"), QString(400, QChar(u'a' + n % 26))}});
    return {{QStringLiteral("n"), n}, {QStringLiteral("items"), items}};
}

bool wellFormed(const QVariant &value, int *n)
{
    const QVariantMap map = value.toMap();
    if (map.value(QStringLiteral("n")).typeId() != QMetaType::Int)
        return false;
    *n = map.value(QStringLiteral("n")).toInt();
    return sameValue(value, record(*n));
}

// The writer's steps: step 0 opens the store (creating the file when there is none), every later
// step is one write over four keys: a record, a set of two records, a removal, now and then a clear.
enum class Step { Open, Set, SetTwo, Remove, Clear };

Step stepKind(int n)
{
    if (n == 0)
        return Step::Open;
    if (n % 9 == 8)
        return Step::Clear;
    if (n % 3 == 2)
        return Step::Remove;
    return n % 5 == 4 ? Step::SetTwo : Step::Set;
}

// The keys a step writes or removes.
QStringList stepKeys(int n)
{
    const auto key = [](int i) { return QStringLiteral("k%1").arg(i % 4); };
    switch (stepKind(n)) {
    case Step::Set:
        return {key(n)};
    case Step::SetTwo:
        return {key(n), key(n + 1)};
    case Step::Remove:
        return {key(n / 3)};
    default:
        return {};
    }
}

int firstStep(Step kind, int from)
{
    int n = from;
    while (stepKind(n) != kind)
        ++n;
    return n;
}

// Key to the step whose record it holds.
using Contents = QMap<QString, int>;

void apply(Contents &contents, int n)
{
    switch (stepKind(n)) {
    case Step::Open:
        break;
    case Step::Set:
    case Step::SetTwo:
        for (const QString &key : stepKeys(n))
            contents[key] = n;
        break;
    case Step::Remove:
        contents.remove(stepKeys(n).first());
        break;
    case Step::Clear:
        contents.clear();
        break;
    }
}

bool apply(KeyValueStore &store, int n)
{
    switch (stepKind(n)) {
    case Step::Open:
        return true;
    case Step::Set:
        return store.setValue(stepKeys(n).first(), record(n));
    case Step::SetTwo: {
        QList<std::pair<QString, QVariant>> values;
        for (const QString &key : stepKeys(n))
            values.append({key, record(n)});
        return store.setValues(values);
    }
    case Step::Remove:
        return store.remove(stepKeys(n).first());
    case Step::Clear:
        return store.clear();
    }
    return false;
}

const char *const WriterFolder = "VANDRY_TEST_STORE_WRITER";
const char *const WriterFrom = "VANDRY_TEST_STORE_FROM";

// The writer's account of itself: "begin N" before step N, "end N NS" once it returned after NS
// nanoseconds.
struct Progress
{
    int begun = -1;
    int ended = -1;
    QHash<int, qint64> durationNs; // by kind, the last one seen

    void read(const QByteArray &lines)
    {
        for (const QByteArray &line : lines.split('\n')) {
            const QList<QByteArray> words = line.trimmed().split(' ');
            if (words.size() == 2 && words[0] == "begin") {
                begun = words[1].toInt();
            } else if (words.size() == 3 && words[0] == "end") {
                ended = words[1].toInt();
                durationNs[int(stepKind(ended))] = words[2].toLongLong();
            }
        }
    }
    bool inside(int n) const { return begun == n && ended < n; }
};

// SIGKILL lands inside a write in every round (the writer says when it is inside one, and a round
// counts only when that write never returned): the store then holds what it held before the
// write or what the write made of it, never part of it, and nothing reported written is lost.
// Rounds cover opening a new file, the first write into it, records, sets of records written
// together, removals and clears. The test runs itself again as the writer: with the folder in its
// environment, it writes forever.
TEST_F(KeyValueStoreTest, AKillInsideAWriteLeavesTheStoreBeforeOrAfterIt)
{
    if (qEnvironmentVariableIsSet(WriterFolder)) {
        QElapsedTimer timer;
        const auto begin = [&](int n) {
            std::printf("begin %d\n", n);
            std::fflush(stdout);
            timer.start();
        };
        const auto end = [&](int n) {
            std::printf("end %d %lld\n", n, static_cast<long long>(timer.nsecsElapsed()));
            std::fflush(stdout);
        };
        begin(0);
        KeyValueStore store(StoreName, qEnvironmentVariable(WriterFolder));
        end(0);
        for (int n = qMax(1, qEnvironmentVariableIntValue(WriterFrom));; ++n) {
            begin(n);
            if (!apply(store, n))
                std::_Exit(2);
            end(n);
        }
    }

    struct Round
    {
        Step step;
        bool newFile;
    };
    const Round rounds[] = {
        {Step::Open, true},     {Step::Set, true},    {Step::Set, false},  {Step::Remove, false},
        {Step::Clear, false},   {Step::SetTwo, false}, {Step::Set, false},  {Step::Remove, false},
        {Step::Clear, false},   {Step::SetTwo, false}, {Step::Open, true},  {Step::Set, true},
    };
    // How far into a write the kill goes, as a share of how long the last one of its kind took.
    const double shares[] = {0.5, 0.2, 0.8, 0.05, 0.95, 0.35, 0.65, 0.0};
    QHash<int, qint64> durationNs;

    Contents contents; // the shared folder's, as last read back
    int next = 1;      // the shared folder's next step
    int r = 0;
    for (const Round &round : rounds) {
        SCOPED_TRACE(r++);
        bool landed = false;
        for (int attempt = 0; !landed; ++attempt) {
            ASSERT_LT(attempt, 40) << "no kill landed inside a write of this kind";
            const QString folder = round.newFile ? dir.filePath(QStringLiteral("new-%1-%2").arg(r).arg(attempt)) : dir.path();
            const Contents base = round.newFile ? Contents() : contents;
            const int from = round.newFile ? 1 : next;
            const int target = round.step == Step::Open ? 0 : firstStep(round.step, from);

            QProcess writer;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(WriterFolder), folder);
            env.insert(QString::fromLatin1(WriterFrom), QString::number(from));
            writer.setProcessEnvironment(env);
            writer.setProcessChannelMode(QProcess::SeparateChannels);
            writer.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_filter=KeyValueStoreTest.AKillInsideAWriteLeavesTheStoreBeforeOrAfterIt")});
            ASSERT_TRUE(writer.waitForStarted());
            Progress progress;
            while (progress.begun < target && writer.state() == QProcess::Running) {
                writer.waitForReadyRead(WaitMs);
                progress.read(writer.readAllStandardOutput());
            }
            QElapsedTimer sinceBegin;
            sinceBegin.start();
            const qint64 aim = qint64(double(durationNs.value(int(round.step))) * shares[attempt % 8]);
            while (progress.inside(target) && sinceBegin.nsecsElapsed() < aim) {
                if (writer.waitForReadyRead(0))
                    progress.read(writer.readAllStandardOutput());
            }
            const bool killedInside = progress.inside(target);
            writer.kill(); // SIGKILL
            ASSERT_TRUE(writer.waitForFinished(WaitMs));
            progress.read(writer.readAllStandardOutput());
            ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().constData();
            for (auto it = progress.durationNs.begin(); it != progress.durationNs.end(); ++it)
                durationNs[it.key()] = it.value();
            landed = killedInside && progress.inside(target);

            // Whatever the kill hit, the store holds the contents after the writer's last finished
            // step, or after the one it was in.
            Contents finished = base;
            for (int n = from; n <= progress.ended; ++n)
                apply(finished, n);
            Contents begun = finished;
            if (progress.begun > progress.ended)
                apply(begun, progress.begun);

            Contents found;
            {
                KeyValueStore store(StoreName, folder);
                for (const QString &key : store.keys()) {
                    int n = -1;
                    ASSERT_TRUE(wellFormed(store.value(key), &n)) << "half-written under " << key.toStdString();
                    EXPECT_TRUE(stepKeys(n).contains(key)) << key.toStdString() << " holds step " << n;
                    found[key] = n;
                }
            }
            ASSERT_TRUE(found == finished || found == begun)
                << "killed in step " << progress.begun << " after step " << progress.ended << " had returned";
            EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.corrupt-*")}, QDir::Files).isEmpty())
                << "a killed write is no damage";
            if (!round.newFile) {
                contents = found;
                const bool inFlightCommitted = progress.begun > progress.ended && found == begun;
                next = inFlightCommitted ? progress.begun + 1 : qMax(progress.ended + 1, 1);
            }
        }
    }
}

} // namespace
