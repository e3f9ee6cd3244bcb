/*
 * Turns a user into a map of named values for the store and back. Two tables pair each stored name
 * with a member pointer, and both directions loop over them, so a text or flag added to a table is
 * written and read alike. The disc count and the two lists have their own lines in each direction.
 * On reading, texts, flags and lists must have the right type, while the disc count only has to
 * convert to an int.
 */
#include "webapis/vo/NetflixUser.h"

using namespace Qt::StringLiterals;

namespace {
struct TextField
{
    QString name;
    QString NetflixUser::*member;
};
struct FlagField
{
    QString name;
    bool NetflixUser::*member;
};

// The names are the keys of stored records: after a rename, fromRecord() misses the value stored
// under the old name and keeps the default.
const TextField kTexts[] = {
    {u"userId"_s, &NetflixUser::userId},
    {u"firstName"_s, &NetflixUser::firstName},
    {u"lastName"_s, &NetflixUser::lastName},
    {u"nickName"_s, &NetflixUser::nickName},
    {u"maxMaturityLevel"_s, &NetflixUser::maxMaturityLevel},
    {u"queuesLink"_s, &NetflixUser::queuesLink},
    {u"rentalHistoryLink"_s, &NetflixUser::rentalHistoryLink},
    {u"recommendationsLink"_s, &NetflixUser::recommendationsLink},
    {u"titleStatesLink"_s, &NetflixUser::titleStatesLink},
    {u"ratingsLink"_s, &NetflixUser::ratingsLink},
    {u"reviewsLink"_s, &NetflixUser::reviewsLink},
    {u"atHomeLink"_s, &NetflixUser::atHomeLink},
    {u"feedsLink"_s, &NetflixUser::feedsLink},
};
const FlagField kFlags[] = {
    {u"canInstantWatch"_s, &NetflixUser::canInstantWatch},
    {u"canDvdWatch"_s, &NetflixUser::canDvdWatch},
    {u"canBlurayWatch"_s, &NetflixUser::canBlurayWatch},
    {u"isAccountOwner"_s, &NetflixUser::isAccountOwner},
    {u"canInstantWatchOnDevice"_s, &NetflixUser::canInstantWatchOnDevice},
};
const QString kMaxDiscs = u"accountMaxNumberOfDiscs"_s;
const QString kLanguages = u"preferredLanguages"_s;
const QString kFormats = u"preferredFormats"_s;

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

// A list read back from the store is only trusted when every entry is text.
std::optional<QStringList> textList(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return std::nullopt;
    QStringList texts;
    for (const QVariant &entry : value.toList()) {
        // One entry of another type refuses the whole list: "en" and 5 give no list, not a list of
        // "en". An empty list passes and stays empty.
        if (!isText(entry))
            return std::nullopt;
        texts.append(entry.toString());
    }
    return texts;
}
} // namespace

QVariantMap NetflixUser::toRecord() const
{
    QVariantMap record;
    for (const TextField &field : kTexts) {
        // A null text is left out, but an empty text that is not null is stored.
        if (!(this->*field.member).isNull())
            record.insert(field.name, this->*field.member);
    }
    for (const FlagField &field : kFlags)
        record.insert(field.name, this->*field.member);
    record.insert(kMaxDiscs, accountMaxNumberOfDiscs);
    // An unset optional writes no key, which keeps it apart from an empty list.
    if (preferredLanguages)
        record.insert(kLanguages, QVariant(*preferredLanguages).toList());
    record.insert(kFormats, QVariant(preferredFormats).toList());
    return record;
}

NetflixUser NetflixUser::fromRecord(const QVariantMap &record)
{
    NetflixUser user;
    for (const TextField &field : kTexts) {
        const QVariant value = record.value(field.name);
        if (isText(value))
            user.*field.member = value.toString();
    }
    for (const FlagField &field : kFlags) {
        const QVariant value = record.value(field.name);
        if (value.typeId() == QMetaType::Bool)
            user.*field.member = value.toBool();
    }
    bool ok = false;
    // A number kept as text converts too; a missing key fails and leaves 0.
    const int discs = record.value(kMaxDiscs).toInt(&ok);
    if (ok)
        user.accountMaxNumberOfDiscs = discs;
    if (record.contains(kLanguages))
        user.preferredLanguages = textList(record.value(kLanguages));
    if (const auto formats = textList(record.value(kFormats)))
        user.preferredFormats = *formats;
    return user;
}
