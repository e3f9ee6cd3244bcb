#include "platform/KeyValueStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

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

    QStringList setAsideFiles() const
    {
        return QDir(dir.path()).entryList({QFileInfo(filePath()).fileName() + u".corrupt-*"}, QDir::Files);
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
    const QByteArray contents[] = {
        QByteArray("this is not a database, just garbage bytes\x00\xff\x10", 48),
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

// A record whose parts must agree: a torn write would show as a mismatch.
QVariantMap record(int n)
{
    QVariantList items;
    for (int i = 0; i < 200; ++i)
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

const char *const WriterFolder = "VANDRY_TEST_STORE_WRITER";

// The keys the writer writes as one set besides the record; each must agree with it.
const QStringList SetKeys = {QStringLiteral("count"), QStringLiteral("stamp")};

// Killed mid-write with SIGKILL, the store still reads back its last committed record, and a set
// written together reads back whole: never a record with another write's count. The test runs
// itself again as the writer: with the folder in its environment, it writes forever, a record
// alone and a record with its set in turn.
TEST_F(KeyValueStoreTest, AWriteKilledMidwayLeavesTheLastCommittedValue)
{
    if (qEnvironmentVariableIsSet(WriterFolder)) {
        KeyValueStore store(StoreName, qEnvironmentVariable(WriterFolder));
        int n = 0;
        wellFormed(store.value(QStringLiteral("record")), &n);
        for (;;) {
            ++n;
            const bool written = n % 2 ? store.setValue(QStringLiteral("record"), record(n))
                                       : store.setValues({{QStringLiteral("record"), record(n)},
                                                          {SetKeys[0], n},
                                                          {SetKeys[1], QVariant(qlonglong(n))}});
            if (!written)
                std::_Exit(2);
            std::printf("%d\n", n);
            std::fflush(stdout);
        }
    }

    int lastCommitted = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(WriterFolder), dir.path());
        writer.setProcessEnvironment(env);
        writer.setProcessChannelMode(QProcess::SeparateChannels);
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=KeyValueStoreTest.AWriteKilledMidwayLeavesTheLastCommittedValue")});
        ASSERT_TRUE(writer.waitForStarted());
        QByteArray out;
        // Let it commit a number of records, then kill it at some point of the next ones.
        while (out.count('\n') < 20 + round * 7 && writer.state() == QProcess::Running) {
            writer.waitForReadyRead(5000);
            out += writer.readAllStandardOutput();
        }
        QThread::usleep(1000 + round * 3700);
        writer.kill(); // SIGKILL
        ASSERT_TRUE(writer.waitForFinished(5000));
        out += writer.readAllStandardOutput();
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().constData();

        const QList<QByteArray> lines = out.trimmed().split('\n');
        const int reported = lines.last().toInt();
        ASSERT_GT(reported, lastCommitted);

        KeyValueStore store(StoreName, dir.path());
        int n = 0;
        ASSERT_TRUE(wellFormed(store.value(QStringLiteral("record")), &n)) << show(store.value(QStringLiteral("record")));
        // Every reported write was committed; one more may have been committed before the kill.
        EXPECT_TRUE(n == reported || n == reported + 1) << n << " vs " << reported;
        // The set is that of the last even write: the record's own when it was one.
        const int lastSet = n - n % 2;
        EXPECT_EQ(store.value(SetKeys[0]), QVariant(lastSet));
        EXPECT_EQ(store.value(SetKeys[1]), QVariant(qlonglong(lastSet)));
        EXPECT_TRUE(setAsideFiles().isEmpty());
        lastCommitted = n;
    }
}

} // namespace
