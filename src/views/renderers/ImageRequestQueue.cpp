/*
 * Hands pixmaps to delegates as they paint and gathers their loads per view. A picture the cache
 * holds is returned at once; otherwise its address waits in _pending, or goes straight to
 * ImageCache when there is no delay. When the timer ends, startVisible() requests the visible
 * rows' addresses and notes them in _asked. The cache's answer, loaded or failed, takes the
 * address out again and repaints the viewport, which makes the rows call picture() once more.
 */
#include "views/renderers/ImageRequestQueue.h"

#include "platform/ImageCache.h"
#include "webapis/vo/CatalogItemVO.h"

#include <QAbstractItemView>
#include <QScrollBar>

using namespace Qt::StringLiterals;

ImageRequestQueue *ImageRequestQueue::forView(const QWidget *widget)
{
    auto *view = qobject_cast<QAbstractItemView *>(const_cast<QWidget *>(widget));
    if (!view)
        return nullptr;
    // Being a direct child of the view makes the queue shared by the view's delegates and deleted
    // along with it.
    if (auto *queue = view->findChild<ImageRequestQueue *>(QString(), Qt::FindDirectChildrenOnly))
        return queue;
    return new ImageRequestQueue(view);
}

ImageRequestQueue::ImageRequestQueue(QAbstractItemView *view) : QObject(view), _view(view)
{
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &ImageRequestQueue::startVisible);
    // The cache's signals also report addresses that other callers asked for; arrived() sorts
    // those out through _asked.
    connect(&ImageCache::instance(), &ImageCache::loaded, this, &ImageRequestQueue::arrived);
    connect(&ImageCache::instance(), &ImageCache::failed, this, &ImageRequestQueue::arrived);
}

QUrl ImageRequestQueue::iconUrl(const QVariant &row, const QString &field)
{
    // Compared exactly, so a row of another type yields an empty address and no conversion is
    // tried.
    if (row.metaType() != QMetaType::fromType<std::shared_ptr<CatalogItemVO>>())
        return {};
    const auto title = row.value<std::shared_ptr<CatalogItemVO>>();
    if (!title)
        return {};
    const QString *address = nullptr;
    if (field == u"boxArtSmall"_s)
        address = &title->boxArtSmall();
    else if (field == u"boxArtLarge"_s)
        address = &title->boxArtLarge();
    else if (field == u"boxArtTiny"_s)
        address = &title->boxArtTiny();
    else if (field == u"boxArt88"_s)
        address = &title->boxArt88();
    else if (field == u"boxArt124"_s)
        address = &title->boxArt124();
    else if (field == u"boxArt150"_s)
        address = &title->boxArt150();
    else if (field == u"boxArtHiDef"_s)
        address = &title->boxArtHiDef();
    if (!address || address->isEmpty())
        return {};
    return QUrl(*address, QUrl::StrictMode);
}

QPixmap ImageRequestQueue::picture(const QModelIndex &index, const QUrl &url, const QSize &size,
                                   const QPixmap &placeholder, int delayMs)
{
    const QPixmap held = ImageCache::instance().cached(url, size);
    if (!held.isNull())
        return held;
    if (delayMs <= 0) {
        // Noted before the request, so that an answer given during the call would still be
        // recognised.
        _asked.insert(url);
        ImageCache::instance().request(url);
    } else {
        // A row recycled for another title replaces nothing here: each address waits on its own
        // row, and the same address asked again keeps the running delay.
        _pending.insert(url, QPersistentModelIndex(index));
        // A running timer is left alone: with a delay of 500, asks at 0 and at 400 ms both end at
        // 500.
        if (!_timer.isActive()) {
            _scrolledAtStart = scrolled();
            _timer.start(delayMs);
        }
    }
    return placeholder;
}

QPoint ImageRequestQueue::scrolled() const
{
    return _view ? QPoint(_view->horizontalScrollBar()->value(), _view->verticalScrollBar()->value()) : QPoint();
}

void ImageRequestQueue::startVisible()
{
    if (!_view) {
        _pending.clear();
        return;
    }
    const QRect visible = _view->viewport()->rect();
    if (const QPoint now = scrolled(); now != _scrolledAtStart) {
        // Still moving: wait on, with only the rows on screen now.
        _pending.removeIf([&](const auto &row) {
            return !row.value().isValid() || !_view->visualRect(row.value()).intersects(visible);
        });
        if (!_pending.isEmpty()) {
            _scrolledAtStart = now;
            // Without an argument, start() reuses the interval that picture() set.
            _timer.start();
        }
        return;
    }
    // Emptied before the loop, so an ask that comes in meanwhile cannot change the hash being
    // walked.
    const auto pending = std::exchange(_pending, {});
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        if (!it.value().isValid() || !_view->visualRect(it.value()).intersects(visible))
            continue; // scrolled away meanwhile; drawn again, it asks again
        _asked.insert(it.key());
        ImageCache::instance().request(it.key());
    }
}

void ImageRequestQueue::arrived(const QUrl &url)
{
    if (_asked.remove(url) && _view)
        _view->viewport()->update();
}
