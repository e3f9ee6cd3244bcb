/*
 * Encodes search terms for use in an address and decodes them again, working on UTF-8 bytes in
 * both directions.
 */
#include "reviewsapi/utils/URLEncoding.h"

namespace reviewsapi {

namespace {

// Returns -1 for a character that is no hex digit, which decode uses to recognise a stray "%".
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QByteArray URLEncoding::utf8Encode(const QString &text)
{
    QString lines = text;
    // Pairs must go first; otherwise the next step would make two line feeds of each.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    return lines.toUtf8();
}

QString URLEncoding::urlEncode(const QByteArray &bytes)
{
    // toPercentEncoding keeps exactly ALPHA, DIGIT, "-", ".", "_" and "~", in upper-case hex.
    return QString::fromLatin1(bytes.toPercentEncoding());
}

QString URLEncoding::decode(const QString &text)
{
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c == '+') {
            out.append(' ');
        } else if (c == '%' && i + 2 < in.size() && hexValue(in.at(i + 1)) >= 0 && hexValue(in.at(i + 2)) >= 0) {
            out.append(char(hexValue(in.at(i + 1)) * 16 + hexValue(in.at(i + 2))));
            // Skipping both digits keeps decoded output from being read again: "%2541" gives
            // "%41", not "A".
            i += 2;
        } else {
            out.append(c);
        }
    }
    return QString::fromUtf8(out);
}

} // namespace reviewsapi
