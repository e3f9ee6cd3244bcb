#pragma once

#include <QByteArray>
#include <QString>

namespace reviewsapi {

// The review site's percent-encoding of a search term. Its own, apart from the request signer's,
// though both write the same octets: line breaks become line feeds first.
class URLEncoding
{
public:
    URLEncoding() = delete;

    // Carriage return and line feed pairs, then lone carriage returns, become line feeds; the text
    // goes out as UTF-8 (a surrogate pair as its four bytes).
    static QByteArray utf8Encode(const QString &text);
    // Digits, letters, "-", "_", "." and "~" stay; every other byte is "%XX" in upper-case hex.
    static QString urlEncode(const QByteArray &bytes);
    static QString encode(const QString &text) { return urlEncode(utf8Encode(text)); }
    // "+" is a space and every "%XX" is read once, as UTF-8 octets; what it decodes to is not read
    // again, and a stray "%" stays as it is.
    static QString decode(const QString &text);
};

} // namespace reviewsapi
