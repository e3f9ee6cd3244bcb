/*
 * Loads the discs of a chosen season and remembers which season they belong to. setTitle() makes
 * the choice, getModelData() notes the season's address and sends the request, and setModel()
 * accepts the answer only if that address is still the chosen one. dataNeedsRefresh() compares the
 * same addresses, so choosing another season makes the held discs stale without clearing them.
 */
#include "models/SeasonsModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "framework/EventDispatcher.h"
#include "models/ApplicationStateModel.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "utils/RecordUtil.h"

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

const QString ItemKey = u"SeasonsItem"_s;
const QString LastRequestKey = u"SeasonsLastRequest"_s;

} // namespace

SeasonsModel::SeasonsModel(EventDispatcher &bus, KeyValueStore &store, const Clock &clock)
    : _bus(bus), _store(store), _clock(clock)
{
    _catalogItem = RecordUtil::fromRecord(_store.value(ItemKey)).value<std::shared_ptr<CatalogItemVO>>();
    const QVariant last = _store.value(LastRequestKey);
    // A value of another type leaves the time unset, which counts as stale.
    if (last.typeId() == QMetaType::LongLong)
        _lastRequestMs = last.toLongLong();
}

QDateTime SeasonsModel::lastRequest() const
{
    return _lastRequestMs ? QDateTime::fromMSecsSinceEpoch(*_lastRequestMs, QTimeZone::utc()) : QDateTime();
}

void SeasonsModel::setTitle(const std::shared_ptr<CatalogItemVO> &title, const std::shared_ptr<LinkItemVO> &season)
{
    _catalogItem = title;
    _selectedSeason = season;
}

bool SeasonsModel::seasonChosen() const
{
    return _selectedSeason && !_selectedSeason->url.isEmpty();
}

void SeasonsModel::getModelData()
{
    if (!seasonChosen())
        return;
    // Noted because the choice may change before the answer comes, and setModel() is given discs
    // without a season.
    _requestedSeason = _selectedSeason->url;
    // Before the request: an answer or a failure within the dispatch leaves the flag off.
    setLoading(true);
    _bus.dispatchEvent(RequestDataEvent(RequestDataEvent::GET_SEASONS_DATA));
}

void SeasonsModel::setModel(const QVariantList &discs)
{
    setLoading(false);
    // Discs of a season no longer chosen are dropped.
    if (!seasonChosen() || _selectedSeason->url != _requestedSeason)
        return;
    // Everything is updated and stored before the event, so a listener can read the model at once.
    _lastRequestMs = _clock.nowMs();
    _discs = discs;
    _discsSeason = _requestedSeason;
    store();
    _bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::SEASONS_MODEL_CHANGE, discs));
}

void SeasonsModel::getModelFailed()
{
    setLoading(false);
}

void SeasonsModel::clearModel()
{
    // The discs stay held, but without a title dataNeedsRefresh() still answers true.
    _catalogItem.reset();
    _lastRequestMs.reset();
    store();
}

bool SeasonsModel::dataNeedsRefresh() const
{
    if (!_catalogItem || !_lastRequestMs || !_discs || !seasonChosen() || _discsSeason != _selectedSeason->url)
        return true;
    // A time exactly at the limit still counts as fresh.
    return *_lastRequestMs < _clock.nowMs() - ApplicationStateModel::PERSIST_TIME_IN_MILLISECONDS;
}

void SeasonsModel::setLoading(bool loading)
{
    _loading = loading;
    _bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::SEASONS_MODEL_LOADING_CHANGE, loading));
}

void SeasonsModel::store()
{
    _store.setValue(ItemKey, _catalogItem ? RecordUtil::toRecord(QVariant::fromValue(_catalogItem)) : QVariant());
    // Written as qlonglong because the constructor accepts no other type.
    _store.setValue(LastRequestKey, _lastRequestMs ? QVariant(qlonglong(*_lastRequestMs)) : QVariant());
}
