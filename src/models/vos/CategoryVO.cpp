/*
 * Turns nodes of the genre tree into nested maps for the store and builds them back. toRecord()
 * walks down from a node, and fromRecord() rebuilds each level and links it through setChildren(),
 * which restores the parent links that records leave out.
 */
#include "models/vos/CategoryVO.h"

using namespace Qt::StringLiterals;

namespace {

// These keys name the fields in stored records. If one changes, that field reads back as absent
// from records already written.
const QString Term = u"term"_s;
const QString Genre = u"genre"_s;
const QString Filter = u"filter"_s;
const QString OrderBy = u"orderBy"_s;
const QString Children = u"children"_s;

} // namespace

void CategoryVO::setChildren(const SharedList<CategoryVO> &children)
{
    if (!children)
        return;
    _children = children;
    // Empty when no shared_ptr holds this node, for example while it is still being constructed;
    // the children would then get no parent.
    const std::weak_ptr<CategoryVO> self = weak_from_this();
    for (const std::shared_ptr<CategoryVO> &child : *_children) {
        if (child)
            child->parent = self;
    }
}

bool CategoryVO::asksTheSameAs(const CategoryVO &other) const
{
    return term == other.term && genre == other.genre && filter == other.filter && orderBy == other.orderBy;
}

QVariantMap CategoryVO::toRecord() const
{
    QVariantMap record{{Term, term}, {Genre, genre}, {Filter, filter}, {OrderBy, orderBy}};
    // A group without children still writes an empty list, so it reads back as a group and not as
    // a leaf.
    if (_children) {
        QVariantList children;
        children.reserve(_children->size());
        for (const std::shared_ptr<CategoryVO> &child : *_children) {
            if (child)
                children.append(child->toRecord());
        }
        record.insert(Children, children);
    }
    return record;
}

std::shared_ptr<CategoryVO> CategoryVO::fromRecord(const QVariant &record)
{
    if (record.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap fields = record.toMap();
    // A missing text is accepted and reads as empty; one of another type rejects the record.
    for (const QString &key : {Term, Genre, Filter, OrderBy}) {
        if (fields.contains(key) && fields.value(key).typeId() != QMetaType::QString)
            return nullptr;
    }
    auto node = std::make_shared<CategoryVO>();
    node->term = fields.value(Term).toString();
    node->genre = fields.value(Genre).toString();
    node->filter = fields.value(Filter).toString();
    node->orderBy = fields.value(OrderBy).toString();
    if (fields.contains(Children)) {
        const QVariant children = fields.value(Children);
        if (children.typeId() != QMetaType::QVariantList)
            return nullptr;
        auto list = makeSharedList<CategoryVO>();
        for (const QVariant &child : children.toList()) {
            auto made = fromRecord(child);
            // One bad child rejects the whole tree, at whatever depth it sits.
            if (!made)
                return nullptr;
            list->append(std::move(made));
        }
        node->setChildren(list);
    }
    return node;
}
