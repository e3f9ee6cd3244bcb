#pragma once

#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/LinkItemVO.h"

#include <QDateTime>
#include <QVariantList>

#include <memory>
#include <optional>

class Clock;
class EventDispatcher;
class KeyValueStore;

// The discs of one season of a series: the series title and the season chosen, and the discs of
// the last answer with the season they belong to. The title and the time of the last answer are
// kept under "SeasonsItem" and "SeasonsLastRequest"; the season and the discs only in memory, so
// after a restart there is nothing fresh to show. The bus, the store and the clock must outlive
// the model.
class SeasonsModel
{
public:
    SeasonsModel(EventDispatcher &bus, KeyValueStore &store, const Clock &clock);
    SeasonsModel(const SeasonsModel &) = delete;
    SeasonsModel &operator=(const SeasonsModel &) = delete;

    const std::shared_ptr<CatalogItemVO> &catalogItem() const { return _catalogItem; }
    const std::shared_ptr<LinkItemVO> &selectedSeason() const { return _selectedSeason; }
    // Rows are std::shared_ptr<CatalogItemVO>; none until an answer came in this run.
    const std::optional<QVariantList> &discs() const { return _discs; }
    QDateTime lastRequest() const;
    bool loading() const { return _loading; }

    // Stores and announces nothing.
    void setTitle(const std::shared_ptr<CatalogItemVO> &title, const std::shared_ptr<LinkItemVO> &season);
    // A season with an address to ask for.
    bool seasonChosen() const;
    // Raises the loading flag, then asks for the chosen season's discs; nothing without a season.
    void getModelData();
    // Ends the loading; the discs are kept only while their season is still the one chosen.
    void setModel(const QVariantList &discs);
    void getModelFailed();
    // Forgets the title and the time of the last answer, here and in the store; announces nothing.
    void clearModel();
    // No title, no answer within the hour, or no discs of the chosen season held.
    bool dataNeedsRefresh() const;

private:
    void setLoading(bool loading);
    void store();

    EventDispatcher &_bus;
    KeyValueStore &_store;
    const Clock &_clock;
    std::shared_ptr<CatalogItemVO> _catalogItem;
    std::shared_ptr<LinkItemVO> _selectedSeason;
    std::optional<QVariantList> _discs;
    // The address of the season last asked for, and of the season the held discs are of.
    QString _requestedSeason;
    QString _discsSeason;
    std::optional<qint64> _lastRequestMs;
    bool _loading = false;
};
