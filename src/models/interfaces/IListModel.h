#pragma once

#include <QDateTime>
#include <QVariantList>

#include <optional>

// One page of a list that lives on a server, where it lies in the whole list, and whether a page
// is being asked for. Rows are shared value objects in QVariants (std::shared_ptr<CatalogItemVO>
// for the catalog lists). A screen pages through it; the list's commands hand the answers in.
class IListModel
{
public:
    virtual ~IListModel() = default;

    // None before the first page and from getModelData() until its answer; an answer without rows
    // is an empty page, not none.
    virtual const std::optional<QVariantList> &list() const = 0;
    // Of the whole list, as the last answer reported it.
    virtual int total() const = 0;
    // Zero-based place of the page's first row in the whole list.
    virtual int index() const = 0;
    // Rows per page; never 0 while a page is held, so "next" always moves.
    virtual int pageSize() const = 0;
    // When the page was set from an answer; invalid when none was.
    virtual QDateTime lastRequest() const = 0;
    virtual bool loading() const = 0;

    // Drops the page and asks for the one starting at startIndex.
    virtual void getModelData(int startIndex = 0) = 0;
    virtual void setModel(const QVariantList &results, int numberOfResults, int currentIndex, int resultsPerPage) = 0;
    virtual void getModelFailed() = 0;
    // Forgets the page, here and in the store; sends nothing.
    virtual void clearModel() = 0;
    virtual bool isNext() const = 0;
    virtual bool isPrevious() const = 0;
    // The paging requests keep the page on show until the answer replaces it.
    virtual void getNext() = 0;
    virtual void getPrevious() = 0;
    virtual void getRefresh() = 0;
    virtual bool dataNeedsRefresh() const = 0;
    virtual void getFirst() = 0;
    virtual void getLast() = 0;
    virtual void getIndex(int index) = 0;
};
