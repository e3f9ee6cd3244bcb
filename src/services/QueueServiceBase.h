#pragma once

#include "services/RequestCanceller.h"

#include <QString>
#include <QVariantList>

#include <deque>
#include <functional>
#include <memory>

class CatalogItemVO;
class Event;
class EventDispatcher;
class QueueModelBase;
class QueueService;

// The application service of one queue: fetches it whole, posts adds and moves, removes entries
// by their URL, and turns the API client's answers into bus events. The disc and instant services
// differ in their names and API calls alone.
//
// One API object serves every call of the queue, and a new call on it would cancel the one in
// flight without a word. So calls run one at a time: a call made while another is under way waits
// for it, and a second fetch asked for while one waits or runs joins it; a fetch goes ahead of the
// edits that wait. An edit that got no answer may have been carried out, then or later: the queue
// is fetched again at once, and once more before the next edit. Logout and the clearing of the
// models cancel the call in flight and every waiting one.
class QueueServiceBase
{
public:
    // The fault of an edit refused because the queue is not held whole.
    static inline const QString NOT_LOADED = QStringLiteral("Queue Not Loaded");
    // The most entries one listing answer may bring.
    static constexpr int MAX_RESULTS = 500;

    struct Names
    {
        QString listResult;     // API result types
        QString updateResult;
        QString deleteResult;
        QString updateType;     // API call types, as a fault names them
        QString deleteType;
        QString response;       // ServiceListResponse
        QString dirty;          // SetDataEvent
        QString added;          // SetDataEvent
        QString removed;        // SetDataEvent
        QString error;          // SystemErrorEvent, also the analytics action
        QString updatingMessage;
        bool trackBeforeDirty;  // the disc side tracks a fault before flagging its queue dirty
    };

    QueueServiceBase(Names names, EventDispatcher &bus, QueueModelBase &model, RequestCanceller &canceller);
    virtual ~QueueServiceBase();
    QueueServiceBase(const QueueServiceBase &) = delete;
    QueueServiceBase &operator=(const QueueServiceBase &) = delete;

    // The whole queue, from its first entry, in pages of maxResults until it is held whole; the
    // answer hands startIndex back as the page wanted.
    void getQueueItems(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());
    // Position 1 is the top. When the server reports a queue entry at its old position although
    // another was asked for, the post is sent once more; that second answer is final.
    void addToQueue(const std::shared_ptr<CatalogItemVO> &title, int position = -1,
                    const QString &expansions = QString());
    // An empty id is no call.
    void removeFromQueue(const QString &queueId);
    // Refuses an add whose position is unknown: the fault's events with the updating message.
    void refuseUpdate();
    // Drops a fetch under way, so that the next getQueueItems starts its own instead of joining
    // it; one still waiting starts after this anyway.
    void dropFetch();
    // Drops the call in flight and every waiting one; none reports anything.
    void cancelRequests();

protected:
    QueueService &queueService();
    // Queues a post at an explicit position; the format is for the disc side's format switch.
    void enqueuePost(const std::shared_ptr<CatalogItemVO> &title, int position, const QString &format,
                     const QString &expansions, bool resendable);

    virtual void fetchPage(QueueService &service, int startIndex, int maxResults, const QString &expansions) = 0;
    virtual void post(QueueService &service, const std::shared_ptr<CatalogItemVO> &title, int position,
                      const QString &format, const QString &expansions) = 0;
    virtual void remove(QueueService &service, const QString &queueId) = 0;

private:
    // First: ahead of the calls that wait.
    void enqueue(std::function<void()> call, bool first = false);
    // An add or move (post), or a removal.
    void enqueueEdit(std::function<void()> call, bool post = false);
    void startNext();
    void finishCall();
    void startFetch();
    void sendPost();
    void forgetPost();
    void onListResult(const Event &event);
    void onUpdateResult(const Event &event);
    void onDeleteResult(const Event &event);
    void onFault(const Event &event);
    void dispatchFaultEvents(const QString &label, const std::function<void()> &error);

    const Names _names;
    EventDispatcher &_bus;
    QueueModelBase &_model;
    std::unique_ptr<QueueService> _queueService;

    std::deque<std::function<void()>> _waiting;
    bool _inFlight = false;
    bool _draining = false;

    // The fetch: the page wanted, the size and expansions of each request, the entries so far.
    bool _fetchPending = false;
    bool _fetchInFlight = false;
    int _startIndex = 0;
    int _fetchMaxResults = MAX_RESULTS;
    QString _fetchExpansions;
    QVariantList _fetched;

    // An edit got no answer since the last edit was taken.
    bool _unsure = false;

    // The post in flight.
    std::shared_ptr<CatalogItemVO> _updateTitle;
    double _lastPosition = -1;
    double _requestedPosition = -1;
    QString _updateFormat;
    QString _updateExpansions;

    RequestCanceller::Membership _cancel;
};
