#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSqlDatabase;

// A persistent key-value store with nested records (QVariantMap, QVariantList, text, numbers,
// booleans), one SQLite file per store name. Every write is one transaction; a value that does
// not read back as a supported shape counts as missing. A corrupt file is set aside and replaced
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
    bool contains(const QString &key) const;
    QStringList keys() const;
    bool isEmpty() const;

    bool setValue(const QString &key, const QVariant &value);
    bool remove(const QString &key);
    bool clear();

    QString filePath() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
