// The name=value answers of the sign-in calls come from the network; whatever arrives must be
// read without a crash, and the pieces must keep their shape.
#include "webapis/oauth/URLEncoding.h"
#include "webapis/services/NameValueReader.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QHash<QString, QString> pairs = NameValueReader::read(answer);
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
        if (it.key().contains(u'&') || it.key().contains(u'=') || it.value().contains(u'&'))
            __builtin_trap();
        // The login address is decoded; encoding it again must give back what was decoded.
        const QString decoded = URLEncoding::decode(it.value());
        if (URLEncoding::decode(URLEncoding::encode(decoded)) != decoded)
            __builtin_trap();
    }
    return 0;
}
