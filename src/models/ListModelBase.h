#pragma once

#include "models/interfaces/IListModel.h"

#include <QString>

class Clock;
class EventDispatcher;
class KeyValueStore;
class UserModel;

// The paging, persistence and staleness that every list model shares. A list keeps its page
// under five keys of the application store (prefix + "List", "CurrentIndex", "NumberOfResults"
// for the page size, "TotalResults", "LastRequest") and reads them once, when it is made, in one
// read; the page itself is decoded when first wanted. A page that does not read back whole counts
// as missing. The bus, the store, the settings and the clock
// must outlive the model.
class ListModelBase : public IListModel
{
public:
    struct Names
    {
        QString keyPrefix;
        QString requestType; // RequestDataEvent
        QString changeType; // ModelUpdateEvent with the page
        QString loadingType; // ModelUpdateEvent with the flag
    };

    ListModelBase(Names names, EventDispatcher &bus, KeyValueStore &store, const UserModel &settings,
                  const Clock &clock);
    ListModelBase(const ListModelBase &) = delete;
    ListModelBase &operator=(const ListModelBase &) = delete;

    const std::optional<QVariantList> &list() const override { return page(); }
    int total() const override { return _total; }
    int index() const override { return _index; }
    int pageSize() const override { return _pageSize; }
    QDateTime lastRequest() const override;
    bool loading() const override { return _loading; }

    void getModelData(int startIndex = 0) override;
    void setModel(const QVariantList &results, int numberOfResults, int currentIndex, int resultsPerPage) override;
    void getModelFailed() override;
    void clearModel() override;
    bool isNext() const override;
    bool isPrevious() const override;
    void getNext() override;
    void getPrevious() override;
    void getRefresh() override;
    bool dataNeedsRefresh() const override;
    void getFirst() override;
    void getLast() override;
    void getIndex(int index) override;

    const Names &names() const { return _names; }

    // One TitleStateVO per row, in row order; extra states are ignored, rows past the last state
    // keep theirs. Not stored.
    void setModelWithTitleStates(const QVariantList &states);

protected:
    EventDispatcher &bus() const { return _bus; }
    const UserModel &settings() const { return _settings; }

    // Raises and announces the flag before the request goes out, so that an answer given within
    // the dispatch leaves it off.
    void requestPage(int startIndex);
    // The term every page request carries; none unless a list asks for something in particular.
    virtual QVariant requestTerm() const { return {}; }
    void setLoading(bool loading);
    void announcePage();
    // An answer's page size of 0 would keep "next" on the same page: the setting stands in.
    int usablePageSize(int pageSize) const;
    void setPage(std::optional<QVariantList> page, int total, int index, int pageSize);
    void stampRequest();
    void storePage();
    // No page, no request time, or a page older than an hour.
    bool pageIsStale() const;

private:
    void readStore();
    // The page, read from its stored form the first time it is wanted.
    const std::optional<QVariantList> &page() const;
    void dropPage();
    int lastPageStart() const;

    const Names _names;
    EventDispatcher &_bus;
    KeyValueStore &_store;
    const UserModel &_settings;
    const Clock &_clock;

    mutable std::optional<QVariantList> _list;
    // The stored page of an earlier run, until something asks for it: the queues fetch theirs anew
    // at every start, so theirs is mostly never decoded.
    mutable std::optional<QByteArray> _storedPage;
    int _total = 0;
    int _index = 0;
    int _pageSize = 0;
    std::optional<qint64> _lastRequestMs;
    bool _loading = false;
};
