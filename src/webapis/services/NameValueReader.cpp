/*
 * Splits an answer at "&" and each piece at its first "=": "a=b=c&&d" yields a with "b=c" and d
 * empty; a repeated name keeps its last value.
 */
#include "webapis/services/NameValueReader.h"

#include <QStringList>

QHash<QString, QString> NameValueReader::read(const QByteArray &answer)
{
    QHash<QString, QString> pairs;
    const QStringList pieces = QString::fromUtf8(answer).split(u'&', Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0)
            pairs.insert(piece, QString());
        else
            pairs.insert(piece.left(equals), piece.mid(equals + 1));
    }
    return pairs;
}
