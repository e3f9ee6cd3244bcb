#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The "&"-separated name=value answers of the sign-in calls. A value is everything after the first
// "=" of its pair (a secret may end in "="), kept as received; a piece without "=" is a name
// with an empty value.
class NameValueReader
{
public:
    static QHash<QString, QString> read(const QByteArray &answer);
};
