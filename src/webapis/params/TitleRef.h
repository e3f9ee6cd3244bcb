#pragma once

#include "webapis/vo/CatalogItemVO.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <variant>

// A title a request names: a record, or the title's URL as text.
using TitleRef = std::variant<std::shared_ptr<CatalogItemVO>, QString>;

// The URL a reference stands for: a record's title URL, or its own id when it names no title; a
// text as it is. Empty for an empty reference.
inline QString titleRefUrl(const TitleRef &ref)
{
    if (const auto *record = std::get_if<std::shared_ptr<CatalogItemVO>>(&ref))
        return !*record ? QString() : (*record)->netflixId().isEmpty() ? (*record)->id() : (*record)->netflixId();
    return std::get<QString>(ref);
}

// The wire form of title_refs: every non-empty reference, in order, joined by ",".
inline QString joinTitleRefs(const QList<TitleRef> &refs)
{
    QStringList urls;
    for (const TitleRef &ref : refs) {
        const QString url = titleRefUrl(ref);
        if (!url.isEmpty())
            urls.append(url);
    }
    return urls.join(u',');
}

// References to a list of records of any kind of title.
template <class Record>
QList<TitleRef> toTitleRefs(const QList<std::shared_ptr<Record>> &records)
{
    QList<TitleRef> refs;
    refs.reserve(records.size());
    for (const auto &record : records)
        refs.append(std::shared_ptr<CatalogItemVO>(record));
    return refs;
}
