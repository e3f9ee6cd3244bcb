#pragma once

#include <QString>

// Percent-encoding as OAuth signs it: unreserved characters stay, everything else goes out as
// upper-case "%XX" UTF-8 octets, and a space is "%20", never "+".
class URLEncoding
{
public:
    static QString encode(const QString &text);
    // "+" is a space; "%XX" runs are read as UTF-8; a stray "%" stays as it is. Decoded output is
    // not decoded again.
    static QString decode(const QString &text);
};
