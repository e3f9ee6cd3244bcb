/*
 * Keeps the user's settings in memory, reading them from the key-value store at construction and
 * writing them back as a whole when one changes. Stored values are checked for type on reading, so
 * an unusable entry becomes the minimum count or false. It also builds the comma-separated
 * expansion lists for catalog requests, of which only the general one depends on a setting.
 */
#include "models/UserModel.h"

#include "platform/KeyValueStore.h"
#include "webapis/vo/CatalogItemVO.h"

#include <QStringList>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const QString RequestCountKey = u"applicationRequestCount"_s;
const QString IncludeRottenTomatoesKey = u"applicationIncludeRottenTomatoes"_s;
const QString IncludeDetailedExpansionsKey = u"applicationIncludeExpandedResults"_s;
const QString IncludeQuickAddAndRemoveKey = u"applicationIncludeQuickAddAndRemove"_s;
const QString IncludeInstantKey = u"applicationIncludeInstant"_s;
const QString IncludeDvdKey = u"applicationIncludeDvd"_s;
const QString IncludeBlurayKey = u"applicationIncludeBluray"_s;

constexpr int MinimumRequestCount = 25;
constexpr int MaximumRequestCount = 500;

// A stored count above the maximum is used as it is; only a missing, foreign or too small one
// falls back to the minimum.
int readRequestCount(const KeyValueStore &store)
{
    const QVariant value = store.value(RequestCountKey);
    qlonglong count = MinimumRequestCount;
    // Only integer variants are accepted: a stored string "100" is ignored and gives 25.
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        count = value.toLongLong();
    // Tested on the 64-bit value before narrowing, so a stored 3000000000 gives 25 instead of a
    // wrapped number.
    if (count < MinimumRequestCount || count > std::numeric_limits<int>::max())
        return MinimumRequestCount;
    return int(count);
}

bool readFlag(const KeyValueStore &store, const QString &key)
{
    const QVariant value = store.value(key);
    // The type test keeps QVariant from converting: without it a stored 1 or "yes" would read as
    // true.
    return value.typeId() == QMetaType::Bool && value.toBool();
}

// The slash asks for inner within outer: "a" and "b" give "a/b".
QString nested(const QString &outer, const QString &inner)
{
    return outer + u'/' + inner;
}

} // namespace

// The store is kept by reference for later saves, so it must outlive this object. Nothing is
// written here, even when a stored count was replaced by the minimum.
UserModel::UserModel(KeyValueStore &store)
    : _store(store), _requestCount(readRequestCount(store)),
      _includeRottenTomatoes(readFlag(store, IncludeRottenTomatoesKey)),
      _includeDetailedExpansions(readFlag(store, IncludeDetailedExpansionsKey)),
      _includeInstant(readFlag(store, IncludeInstantKey)), _includeDvd(readFlag(store, IncludeDvdKey)),
      _includeBluray(readFlag(store, IncludeBlurayKey))
{
}

void UserModel::setRequestCount(int requestCount)
{
    // Compared before clamping: a stored 600 set to 600 again stays, while 700 becomes 500. With
    // 500 held, 900 passes this test, is clamped back to 500 and is still saved.
    if (requestCount == _requestCount)
        return;
    _requestCount = std::clamp(requestCount, MinimumRequestCount, MaximumRequestCount);
    save();
}

void UserModel::setIncludeRottenTomatoes(bool include)
{
    setFlag(_includeRottenTomatoes, include);
}

void UserModel::setIncludeDetailedExpansions(bool include)
{
    setFlag(_includeDetailedExpansions, include);
}

void UserModel::setIncludeQuickAddAndRemove(bool include)
{
    // Nothing is held for this switch; a change still writes the settings, with false for it.
    if (include != includeQuickAddAndRemove())
        save();
}

void UserModel::setIncludeInstant(bool include)
{
    setFlag(_includeInstant, include);
}

void UserModel::setIncludeDvd(bool include)
{
    setFlag(_includeDvd, include);
}

void UserModel::setIncludeBluray(bool include)
{
    setFlag(_includeBluray, include);
}

// The flag is a reference to the member, which must change before save() collects the current
// values. An unchanged value causes no write.
void UserModel::setFlag(bool &flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    save();
}

// Writes all seven settings whichever one changed, so values that fell back to a default on
// reading are then stored as that default.
void UserModel::save()
{
    // The settings as one set: one transaction.
    _store.setValues({
        {RequestCountKey, requestCount()},
        {IncludeRottenTomatoesKey, includeRottenTomatoes()},
        {IncludeDetailedExpansionsKey, includeDetailedExpansions()},
        {IncludeQuickAddAndRemoveKey, includeQuickAddAndRemove()},
        {IncludeInstantKey, includeInstant()},
        {IncludeDvdKey, includeDvd()},
        {IncludeBlurayKey, includeBluray()},
    });
}

// The detailed list holds the seven expansions of the short one plus episodes, awards, screen
// formats and subtitle languages.
QString UserModel::getExpansions() const
{
    const QString formats = nested(CatalogItemVO::EXPAND_FORMATS, CatalogItemVO::EXPAND_LANGUAGES_AND_AUDIO);
    if (_includeDetailedExpansions) {
        return QStringList{CatalogItemVO::EXPAND_BOX_ART,       CatalogItemVO::EXPAND_EPISODES,
                           CatalogItemVO::EXPAND_AWARDS,        CatalogItemVO::EXPAND_SEASONS,
                           CatalogItemVO::EXPAND_DISCS,         CatalogItemVO::EXPAND_SCREEN_FORMATS,
                           CatalogItemVO::EXPAND_CAST,          CatalogItemVO::EXPAND_DIRECTORS,
                           formats,                             CatalogItemVO::EXPAND_SUBTITLE_LANGUAGES,
                           CatalogItemVO::EXPAND_SYNOPSIS}
                .join(u',');
    }
    return QStringList{CatalogItemVO::EXPAND_BOX_ART, CatalogItemVO::EXPAND_CAST,    CatalogItemVO::EXPAND_DIRECTORS,
                       formats,                       CatalogItemVO::EXPAND_SYNOPSIS, CatalogItemVO::EXPAND_SEASONS,
                       CatalogItemVO::EXPAND_DISCS}
            .join(u',');
}

QString UserModel::getListExpansions() const
{
    return QStringList{CatalogItemVO::EXPAND_TITLE, CatalogItemVO::EXPAND_BOX_ART,
                       nested(CatalogItemVO::EXPAND_FORMATS, CatalogItemVO::EXPAND_LANGUAGES_AND_AUDIO)}
            .join(u',');
}

// Formats stand alone here, without the nested languages and audio of the other lists, and
// episodes are requested whatever the detailed switch says.
QString UserModel::getSeasonExpansions() const
{
    return QStringList{CatalogItemVO::EXPAND_TITLE, CatalogItemVO::EXPAND_FORMATS, CatalogItemVO::EXPAND_EPISODES}
            .join(u',');
}

QString UserModel::getOdataExpansions() const
{
    // The OData catalog names its navigation properties, not the REST expansions.
    return u"ScreenFormats"_s;
}
