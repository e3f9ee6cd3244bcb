#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>

class QSqlDatabase;

// A persistent key-value store with nested records (QVariantMap, QVariantList, text, numbers,
// booleans), one SQLite file per store name. Every write is one transaction, a set of values
// written together included; a value that does not read back as a supported shape counts as missing. A corrupt file is set aside and replaced
// by an empty store with a warning.
class KeyValueStore
{
public:
    // folder empty: the application's data folder.
    explicit KeyValueStore(const QString &name, const QString &folder = QString());
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore &) = delete;
    KeyValueStore &operator=(const KeyValueStore &) = delete;

    QVariant value(const QString &key) const; // invalid QVariant when missing
    // The stored form of each key that is present, in one read, for values that are decoded
    // only when needed (readValue). A key that is missing is not in the result.
    QHash<QString, QByteArray> storedValues(const QStringList &keys) const;
    // The value of a stored form; invalid, and a warning, when it does not read back.
    QVariant readValue(const QString &key, const QByteArray &stored) const;
    bool contains(const QString &key) const;
    QStringList keys() const;
    bool isEmpty() const;

    bool setValue(const QString &key, const QVariant &value);
    // All of them or none: one transaction, so a reader never finds half of the set.
    bool setValues(const QList<std::pair<QString, QVariant>> &values);
    bool remove(const QString &key);
    bool clear();

    QString filePath() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
