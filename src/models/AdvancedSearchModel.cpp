/*
 * Holds the criteria of the advanced search beside the page that ListModelBase keeps, and tells
 * when that page no longer fits them. The setters go through change(), which raises a generation
 * count and stores the criteria; requestPage() notes the count it asked with, and setModel()
 * compares the two when a page arrives. storePage() serves both edits and new pages, so two flags
 * tell it whether the criteria, the page or both need writing.
 */
#include "models/AdvancedSearchModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "platform/KeyValueStore.h"

using namespace Qt::StringLiterals;

namespace {

const QString TermKey = u"AdvancedSearchTerm"_s;
const QString IncludeSynopsisSearchKey = u"AdvancedSearchIncludeSynopsisSearch"_s;
const QString ReturnTypeKey = u"AdvancedSearchReturnType"_s;
const QString SortByKey = u"AdvancedSearchSortBy"_s;
const QString SortDirectionKey = u"AdvancedSearchSortDirection"_s;
const QString ParamsChangedKey = u"AdvancedSearchParamsChanged"_s;

// A value of another type counts as none.
QString storedText(const KeyValueStore &store, const QString &key, const QString &none = QString())
{
    const QVariant value = store.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : none;
}

bool storedFlag(const KeyValueStore &store, const QString &key)
{
    const QVariant value = store.value(key);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

// Indexed by Rating, so the rows must stay in the enum's order: PG13 is 5 and row 5 holds PG-13.
// The keys are spelled unevenly, TVY beside TvPG, and must stay so, since a respelled key no
// longer finds the flag stored under the old one.
const std::array<AdvancedSearchModel::RatingFlag, AdvancedSearchModel::RatingCount> &AdvancedSearchModel::ratingFlags()
{
    static const std::array<RatingFlag, RatingCount> flags = {{
        {u"G"_s, u"AdvancedSearchGEnabled"_s},
        {u"TV-Y"_s, u"AdvancedSearchTVYEnabled"_s},
        {u"TV-Y7"_s, u"AdvancedSearchTVY7Enabled"_s},
        {u"PG"_s, u"AdvancedSearchPGEnabled"_s},
        {u"TV-PG"_s, u"AdvancedSearchTvPGEnabled"_s},
        {u"PG-13"_s, u"AdvancedSearchPG13Enabled"_s},
        {u"TV-14"_s, u"AdvancedSearchTv14Enabled"_s},
        {u"R"_s, u"AdvancedSearchREnabled"_s},
        {u"NC-17"_s, u"AdvancedSearchNc17Enabled"_s},
        {u"TV-MA"_s, u"AdvancedSearchTvMaEnabled"_s},
        {u"UR"_s, u"AdvancedSearchUREnabled"_s},
    }};
    return flags;
}

bool AdvancedSearchModel::isReturnType(const QString &text)
{
    return text == DVD || text == INSTANT || text == BLU_RAY;
}

bool AdvancedSearchModel::isSortDirection(const QString &text)
{
    return text == ASC || text == DESC;
}

AdvancedSearchModel::AdvancedSearchModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings,
                                         const Clock &clock)
    : ListModelBase({u"AdvancedSearch"_s, RequestDataEvent::GET_ADVANCED_SEARCH_DATA,
                     ModelUpdateEvent::ADVANCED_SEARCH_MODEL_CHANGE, ModelUpdateEvent::ADVANCED_SEARCH_MODEL_LOADING_CHANGE,
                     u"Index"_s},
                    bus, store, settings, clock),
      _store(store)
{
    readCriteria();
}

// The marks are set before storePage(), which writes the change mark and, with
// _requestPropertiesChanged on, the criteria. _listChanged is left alone, so editing a criterion
// does not by itself rewrite the page.
template<class T>
void AdvancedSearchModel::change(T &held, const T &value)
{
    if (held == value)
        return;
    held = value;
    ++_generation;
    _requestPropertiesChanged = true;
    _paramsChanged = true;
    storePage();
}

void AdvancedSearchModel::setTerm(const QString &term) { change(_term, term); }
void AdvancedSearchModel::setIncludeSynopsisSearch(bool include) { change(_includeSynopsisSearch, include); }
void AdvancedSearchModel::setSortBy(const QString &sortBy) { change(_sortBy, sortBy); }
// at() throws std::out_of_range for RatingCount, which is a valid Rating but has no flag.
void AdvancedSearchModel::setRatingEnabled(Rating rating, bool enabled) { change(_ratings.at(rating), enabled); }

void AdvancedSearchModel::setReturnType(const QString &returnType)
{
    change(_returnType, isReturnType(returnType) ? returnType : QString());
}

void AdvancedSearchModel::setSortDirection(const QString &sortDirection)
{
    change(_sortDirection, isSortDirection(sortDirection) ? sortDirection : QString());
}

void AdvancedSearchModel::requestPage(int startIndex)
{
    // Noted before the base call, so a page that arrives within that call is already compared with
    // the right count.
    _requestedGeneration = _generation;
    ListModelBase::requestPage(startIndex);
}

void AdvancedSearchModel::setModel(const QVariantList &results, int numberOfResults, int currentIndex,
                                   int resultsPerPage)
{
    // With the count at 1 when the page was asked for and one more edit since, 1 != 2 keeps the
    // mark on and dataNeedsRefresh() stays true; without that edit the mark goes off.
    _paramsChanged = _requestedGeneration != _generation;
    _listChanged = true;
    ListModelBase::setModel(results, numberOfResults, currentIndex, resultsPerPage);
}

void AdvancedSearchModel::clearModel()
{
    _term.clear();
    _includeSynopsisSearch = false;
    _returnType.clear();
    _sortBy.clear();
    _sortDirection.clear();
    _ratings.fill(false);
    // Raised here too, so a page still on its way for the dropped criteria arrives with an older
    // count and is marked as changed.
    ++_generation;
    _paramsChanged = false;
    // Off, so that storePage() does not write the emptied criteria over the stored ones.
    _requestPropertiesChanged = false;
    _listChanged = true;
    ListModelBase::clearModel();
}

bool AdvancedSearchModel::dataNeedsRefresh() const
{
    return _paramsChanged || pageIsStale();
}

void AdvancedSearchModel::storePage()
{
    _store.setValue(ParamsChangedKey, _paramsChanged);
    if (_listChanged) {
        _listChanged = false;
        ListModelBase::storePage();
    }
    if (_requestPropertiesChanged) {
        _requestPropertiesChanged = false;
        storeCriteria();
    }
}

// An empty or unknown format becomes INSTANT and such a direction DESC, though the setters hold
// them as none. The sort field is not checked: any stored text is kept, and only a missing or
// non-text value gives AVERAGE_RATING.
void AdvancedSearchModel::readCriteria()
{
    _term = storedText(_store, TermKey);
    _includeSynopsisSearch = storedFlag(_store, IncludeSynopsisSearchKey);
    const QString returnType = storedText(_store, ReturnTypeKey);
    _returnType = isReturnType(returnType) ? returnType : INSTANT;
    _sortBy = storedText(_store, SortByKey, AVERAGE_RATING);
    const QString sortDirection = storedText(_store, SortDirectionKey);
    _sortDirection = isSortDirection(sortDirection) ? sortDirection : DESC;
    for (int rating = 0; rating < RatingCount; ++rating)
        _ratings.at(rating) = storedFlag(_store, ratingFlags().at(rating).key);
    _paramsChanged = storedFlag(_store, ParamsChangedKey);
}

void AdvancedSearchModel::storeCriteria()
{
    _store.setValue(TermKey, _term);
    _store.setValue(IncludeSynopsisSearchKey, _includeSynopsisSearch);
    _store.setValue(ReturnTypeKey, _returnType);
    _store.setValue(SortByKey, _sortBy);
    _store.setValue(SortDirectionKey, _sortDirection);
    for (int rating = 0; rating < RatingCount; ++rating)
        _store.setValue(ratingFlags().at(rating).key, _ratings.at(rating));
}
