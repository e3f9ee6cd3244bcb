#pragma once

#include "webapis/vo/SharedList.h"

#include <QString>
#include <QVariant>

#include <memory>

class CategoryVO;
using CategoryList = QList<std::shared_ptr<CategoryVO>>;

// A node of the genre tree, or a genre picked outside it. A node owns its children; its link to
// the parent does not own, so a tree is freed as soon as its root is let go.
class CategoryVO : public std::enable_shared_from_this<CategoryVO>
{
public:
    CategoryVO() = default;

    QString term;    // the label
    QString genre;   // the catalog genre name a titles request sends, as it stands
    QString filter;  // the feed's name on a feed entry
    QString orderBy; // "AverageRating desc" marks a genre's top-rated entry
    std::weak_ptr<CategoryVO> parent;

    // Null on a leaf.
    const SharedList<CategoryVO> &children() const { return _children; }
    // Keeps that very list and makes this node the parent of each member. A null list changes
    // nothing; members of a replaced list keep their parent. Only a node held by a shared_ptr can
    // be a parent.
    void setChildren(const SharedList<CategoryVO> &children);
    bool isGroup() const { return bool(_children); }

    // Whether a page fetched for one node serves the other.
    bool asksTheSameAs(const CategoryVO &other) const;

    // A record of the store: the four texts and, for a group, the children's records; never the
    // parent, so no record meets a cycle.
    QVariantMap toRecord() const;
    // Null for anything but a node's record; the children get this node as their parent.
    static std::shared_ptr<CategoryVO> fromRecord(const QVariant &record);

private:
    SharedList<CategoryVO> _children;
};
