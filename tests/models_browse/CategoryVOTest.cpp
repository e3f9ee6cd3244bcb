/*
 * Checks the nodes that make up the browse tree: how they hold their children, how they point back
 * to the parent, how they are written to a record and read again, and when two of them count as
 * the same request. Children are owned through a shared list, while the parent is a weak link that
 * setChildren() sets. A record leaves that link out, so reading one back has to set it anew for
 * the children.
 */
#include "models/vos/CategoryVO.h"
#include "services/GenreTree.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<CategoryVO> named(const QString &term)
{
    auto node = std::make_shared<CategoryVO>();
    node->term = term;
    node->genre = term;
    return node;
}

} // namespace

TEST(CategoryVO, ChildrenAreKeptAsGivenAndPointBack)
{
    auto group = named(u"Group"_s);
    auto first = makeSharedList<CategoryVO>();
    first->append(named(u"A"_s));
    group->setChildren(first);
    EXPECT_EQ(group->children(), first) << "that very list, no copy";
    EXPECT_EQ(first->at(0)->parent.lock(), group);

    group->setChildren(nullptr);
    EXPECT_EQ(group->children(), first) << "no list changes nothing";

    auto second = makeSharedList<CategoryVO>();
    second->append(named(u"B"_s));
    group->setChildren(second);
    EXPECT_EQ(second->at(0)->parent.lock(), group);
    // Replacing the list does not reset the link of the old members; first still holds them here.
    EXPECT_EQ(first->at(0)->parent.lock(), group) << "a member of the replaced list keeps its parent";
}

// The parent link does not own: letting go of the root frees the whole tree.
TEST(CategoryVO, ATreeIsFreedWithItsRoot)
{
    auto root = GenreTree::build();
    const std::weak_ptr<CategoryVO> watchedRoot = root;
    // Weak pointers watch the nodes without keeping them alive. If a child owned its parent, the
    // two would hold each other and neither would expire after the reset.
    const std::weak_ptr<CategoryVO> watchedLeaf = root->children()->at(3)->children()->at(2);
    root.reset();
    EXPECT_TRUE(watchedRoot.expired());
    EXPECT_TRUE(watchedLeaf.expired());
}

TEST(CategoryVO, ARecordHoldsTheChildrenButNeverTheParent)
{
    const auto root = GenreTree::build();
    const auto dramas = root->children()->at(9);
    ASSERT_EQ(dramas->term, u"Dramas"_s);
    const QVariantMap record = dramas->toRecord();
    EXPECT_FALSE(record.contains(u"parent"_s));

    // The node that was written has lost its own parent, but its children point to the new node,
    // as the loop below checks.
    const auto back = CategoryVO::fromRecord(record);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->asksTheSameAs(*dramas));
    EXPECT_TRUE(back->parent.expired()) << "the parent was not stored";
    ASSERT_TRUE(back->children());
    ASSERT_EQ(back->children()->size(), dramas->children()->size());
    for (qsizetype i = 0; i < dramas->children()->size(); ++i) {
        const auto &original = dramas->children()->at(i), &read = back->children()->at(i);
        EXPECT_TRUE(read->asksTheSameAs(*original)) << original->term.toStdString();
        EXPECT_EQ(read->isGroup(), original->isGroup());
        EXPECT_EQ(read->parent.lock(), back);
    }
    // A leaf has to stay a leaf when written and read once more, and not come back as a group with
    // an empty list.
    EXPECT_FALSE(CategoryVO::fromRecord(back->children()->at(2)->toRecord())->isGroup());

    // Anything but a node's record reads as none.
    EXPECT_FALSE(CategoryVO::fromRecord(QVariant(u"Dramas"_s)));
    // A term that is not text, and children that are not a list, make the whole record unreadable;
    // no half-filled node is returned.
    EXPECT_FALSE(CategoryVO::fromRecord(QVariantMap{{u"term"_s, 5}}));
    EXPECT_FALSE(CategoryVO::fromRecord(QVariantMap{{u"term"_s, u"x"_s}, {u"children"_s, u"y"_s}}));
}

TEST(CategoryVO, NodesAskTheSameWhenTermGenreFilterAndOrderAgree)
{
    const auto base = named(u"All"_s);
    base->genre = u"Dramas"_s;
    EXPECT_TRUE(base->asksTheSameAs(*base));
    // Goes through the four fields by member pointer and changes one at a time in a copy, so each
    // field is shown to matter by itself.
    for (QString CategoryVO::*field :
         {&CategoryVO::term, &CategoryVO::genre, &CategoryVO::filter, &CategoryVO::orderBy}) {
        CategoryVO other = *base;
        other.*field += u"!"_s;
        EXPECT_FALSE(base->asksTheSameAs(other));
    }
}
