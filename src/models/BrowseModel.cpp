/*
 * Layers the genre tree over a paged list. The base constructor restores the page, then this one
 * restores the category entries, the root and the node the page belongs to. The selected node goes
 * out with page requests through requestTerm(); when a page arrives, setModel() copies the
 * selection into _lastRunGenre, and dataNeedsRefresh() and getRefresh() later compare the two. The
 * selection itself is not stored, so a restored page counts as stale until a node is selected.
 */
#include "models/BrowseModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "framework/EventDispatcher.h"
#include "models/ApplicationStateModel.h"
#include "models/UserModel.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "webapis/vo/CatalogItemVO.h"

#include <QTimeZone>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString CategoriesListKey = u"BrowseCategoriesList"_s;
const QString LastCategoriesRequestKey = u"BrowseLastCategoriesRequest"_s;
const QString LastRunGenreKey = u"BrowseLastRunGenre"_s;
const QString MainGenreKey = u"BrowseMainGenre"_s;
const QString LastRequestMainGenreKey = u"BrowseLastRequestMainGenre"_s;

// Only a 64-bit integer counts as a time; a missing value or one of another type reads as no time.
std::optional<qint64> readTime(const KeyValueStore &store, const QString &key)
{
    const QVariant value = store.value(key);
    if (value.typeId() == QMetaType::LongLong)
        return value.toLongLong();
    return std::nullopt;
}

// The explicit qlonglong gives the record the type readTime() insists on. No time becomes an
// invalid variant, which readTime() would turn back into nullopt.
QVariant timeRecord(const std::optional<qint64> &ms)
{
    return ms ? QVariant(qlonglong(*ms)) : QVariant();
}

} // namespace

BrowseModel::BrowseModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock)
    : ListModelBase({u"Browse"_s, RequestDataEvent::GET_BROWSE_DATA, ModelUpdateEvent::BROWSE_MODEL_CHANGE,
                     ModelUpdateEvent::BROWSE_MODEL_LOADING_CHANGE},
                    bus, store, settings, clock),
      _store(store),
      _clock(clock)
{
    readStore();
}

void BrowseModel::loadCategories()
{
    bus().dispatchEvent(RequestDataEvent(RequestDataEvent::GET_MAIN_BROWSE_DATA));
}

void BrowseModel::getCategoriesData()
{
    bus().dispatchEvent(RequestDataEvent(RequestDataEvent::GET_BROWSE_CATEGORIES_DATA));
}

void BrowseModel::setCategoriesData(const CategoryList &categories)
{
    // One flag for the titles and the entries: a titles request still out ends here too.
    if (loading())
        setLoading(false);
    bus().dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::BROWSE_CATEGORIES_MODEL_LOADING_CHANGE, false));
    _categoriesList = categories;
    _lastCategoriesRequestMs = _clock.nowMs();
    QVariantList records;
    records.reserve(categories.size());
    // Null nodes are left out of the stored records, while _categoriesList and the change event
    // keep the list as given.
    for (const std::shared_ptr<CategoryVO> &node : categories)
        if (node)
            records.append(node->toRecord());
    // The list and its time are written in one call, and before the change event, so a listener
    // that reads the getters finds both up to date.
    _store.setValues({{CategoriesListKey, records}, {LastCategoriesRequestKey, timeRecord(_lastCategoriesRequestMs)}});
    bus().dispatchEvent(
            ModelUpdateEvent(ModelUpdateEvent::BROWSE_CATEGORIES_MODEL_CHANGE, QVariant::fromValue(categories)));
}

// Neither fetches nor stores anything. The held page stays, and dataNeedsRefresh() decides whether
// it suits the new node.
void BrowseModel::setSelectedGenre(const std::shared_ptr<CategoryVO> &genre)
{
    _selectedGenre = genre;
    bus().dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::SELECTED_CATEGORY_CHANGE, QVariant::fromValue(genre)));
}

// A null root is accepted: it is stored as an invalid variant and still gets a new request time.
void BrowseModel::setMainGenre(const std::shared_ptr<CategoryVO> &root)
{
    _mainGenre = root;
    _lastRequestMainGenreMs = _clock.nowMs();
    _store.setValues({{MainGenreKey, root ? QVariant(root->toRecord()) : QVariant()},
                      {LastRequestMainGenreKey, timeRecord(_lastRequestMainGenreMs)}});
}

void BrowseModel::getModelData(int startIndex)
{
    // Goes past ListModelBase::getModelData(), which would drop the held page before asking.
    requestPage(startIndex);
}

void BrowseModel::setModel(const QVariantList &results, int numberOfResults, int currentIndex, int resultsPerPage)
{
    setLoading(false);
    setPage(results, numberOfResults, currentIndex, usablePageSize(resultsPerPage));
    // Credits the page to the node selected at this moment; it has to precede storeLastRunGenre(),
    // which writes this field.
    _lastRunGenre = _selectedGenre;
    stampRequest();
    storePage();
    storeLastRunGenre();
    if (settings().includeQuickAddAndRemove()) {
        // The change event is held back here; setModelWithTitleStates() sends it once the states
        // are in.
        bus().dispatchEvent(RequestDataEvent(RequestDataEvent::GET_BROWSE_TITLE_STATE_DATA));
        return;
    }
    bus().dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::BROWSE_MODEL_CHANGE, results));
}

bool BrowseModel::dataNeedsRefresh() const
{
    // A missing node on either side means stale, and is ruled out before the two are compared.
    if (!list() || !_lastRunGenre || !_selectedGenre || !_lastRunGenre->asksTheSameAs(*_selectedGenre))
        return true;
    const QDateTime last = lastRequest();
    // A page exactly as old as the limit is still fresh; one millisecond more makes it stale.
    return !last.isValid()
        || last.toMSecsSinceEpoch() < _clock.nowMs() - ApplicationStateModel::LONG_PERSIST_TIME_IN_MILLISECONDS;
}

void BrowseModel::getRefresh()
{
    // With a page held from index 40, a refresh asks for 40 again if the selected node asks for
    // the same titles, and for 0 otherwise.
    const bool ownPage = _lastRunGenre && _selectedGenre && _lastRunGenre->asksTheSameAs(*_selectedGenre);
    getModelData(ownPage ? index() : 0);
}

QVariant BrowseModel::requestTerm() const
{
    return QVariant::fromValue(_selectedGenre);
}

QDateTime BrowseModel::timeOf(const std::optional<qint64> &ms)
{
    return ms ? QDateTime::fromMSecsSinceEpoch(*ms, QTimeZone::utc()) : QDateTime();
}

void BrowseModel::readStore()
{
    const QVariant categories = _store.value(CategoriesListKey);
    // Anything but a list leaves _categoriesList unset, which differs from a stored empty list:
    // that one restores as a list without entries.
    if (categories.typeId() == QMetaType::QVariantList) {
        CategoryList nodes;
        for (const QVariant &record : categories.toList()) {
            // A record that yields no node is skipped on its own; the rest of the entries survive.
            if (auto node = CategoryVO::fromRecord(record))
                nodes.append(std::move(node));
        }
        _categoriesList = std::move(nodes);
    }
    _lastCategoriesRequestMs = readTime(_store, LastCategoriesRequestKey);
    _lastRunGenre = CategoryVO::fromRecord(_store.value(LastRunGenreKey));
    _mainGenre = CategoryVO::fromRecord(_store.value(MainGenreKey));
    _lastRequestMainGenreMs = readTime(_store, LastRequestMainGenreKey);
}

void BrowseModel::storeLastRunGenre()
{
    _store.setValue(LastRunGenreKey, _lastRunGenre ? QVariant(_lastRunGenre->toRecord()) : QVariant());
}
