/*
 * Checks the fixed tree of browse categories that GenreTree::build() returns: the number of nodes
 * per level, the genre, filter and order of chosen entries, and the separateness of nodes that
 * share a term. walk() visits the tree for the counts, while child() and termsOf() find nodes by
 * term instead of position. A node's parent link does not own, so each test holds the root for as
 * long as it looks at the nodes below.
 */
#include "models/vos/CategoryVO.h"
#include "services/BrowseCategoryService.h"
#include "services/GenreTree.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Node = std::shared_ptr<CategoryVO>;

// Visits a node before its children and passes the depth, with the starting node at the depth
// given. A leaf may have a null list, hence the check before the loop.
void walk(const Node &node, int depth, const std::function<void(const Node &, int)> &visit)
{
    visit(node, depth);
    if (node->children())
        for (const Node &child : *node->children())
            walk(child, depth + 1, visit);
}

// Returns the first entry with the term. If there is none, the test is marked as failed but goes
// on with an empty node, so the caller can read its fields without meeting a null pointer.
Node child(const Node &group, const QString &term)
{
    for (const Node &entry : *group->children())
        if (entry->term == term)
            return entry;
    ADD_FAILURE() << "no " << term.toStdString() << " under " << group->term.toStdString();
    return std::make_shared<CategoryVO>();
}

// Keeps the order of the tree, which the tests compare too.
QStringList termsOf(const Node &group)
{
    QStringList terms;
    for (const Node &entry : *group->children())
        terms << entry->term;
    return terms;
}

} // namespace

TEST(GenreTree, HasEveryNodeOfTheCatalogAtItsLevel)
{
    const Node root = GenreTree::build();
    EXPECT_EQ(root->term, u"Browse Categories"_s);
    EXPECT_EQ(root->genre, u"Browse Categories"_s);

    // Indexed by depth. The root is skipped, so slot 0 stays 0 and the levels use 1 to 3.
    int perLevel[4] = {};
    int groups = 0, leaves = 0, all = 0, allUnderFirst = 0, topRated = 0;
    QSet<QString> terms;
    walk(root, 0, [&](const Node &node, int depth) {
        if (depth == 0)
            return;
        // Has to come before the count, as a depth of 4 would write past the end of perLevel. The
        // assertion leaves the visitor alone, and the walk goes on.
        ASSERT_LE(depth, 3);
        ++perLevel[depth];
        terms.insert(node->term);
        node->isGroup() ? ++groups : ++leaves;
        if (node->term == u"All"_s) {
            ++all;
            // Counts the entries named All directly below a first-level group: 18 of the 55, with
            // the other 37 at other depths.
            allUnderFirst += depth == 2;
        }
        topRated += node->term == u"Top Rated"_s;
        EXPECT_TRUE(node->parent.lock()) << node->term.toStdString();
    });
    // 22 + 254 + 217 = 493, and the 60 groups and 433 leaves add up to the same number.
    EXPECT_EQ(perLevel[1] + perLevel[2] + perLevel[3], 493);
    EXPECT_EQ(perLevel[1], 22);
    EXPECT_EQ(perLevel[2], 254);
    EXPECT_EQ(perLevel[3], 217);
    EXPECT_EQ(groups, 60);
    EXPECT_EQ(leaves, 433);
    EXPECT_EQ(all, 55);
    EXPECT_EQ(allUnderFirst, 18);
    EXPECT_EQ(topRated, 19);
    // Fewer than the 493 nodes, since a term such as All occurs under many groups.
    EXPECT_EQ(terms.size(), 367);

    EXPECT_EQ(termsOf(root).mid(0, 4),
              (QStringList{u"New Releases"_s, u"New Instant"_s, u"Top 100"_s, u"Action & Adventure"_s}));
    EXPECT_EQ(termsOf(root).last(), u"Thrillers"_s);
}

TEST(GenreTree, EntriesCarryTheGenreFilterAndOrderTheirRoadNeeds)
{
    const Node root = GenreTree::build();
    struct Case
    {
        QStringList path;
        QString genre, filter, orderBy;
        bool group;
    };
    // Taken from the service, so the tree is held to the same filter and order strings that the
    // service uses.
    const QString all = BrowseCategoryService::ALL_FILTER, top = BrowseCategoryService::TOP_RATED_FILTER,
                  byRating = BrowseCategoryService::TOP_RATED_ORDER_BY;
    // The genre can differ from the term shown, as with Anime & Animation, which asks for Anime,
    // and even between a group and its own Top Rated entry, as under Music & Musicals. An All
    // entry directly below a first-level group carries the filter, while the one a level deeper
    // under Musicals has none. New Instant and Top 100 have no genre and carry their own name as
    // the filter.
    const Case cases[] = {
        {{u"New Instant"_s}, {}, u"New Instant"_s, {}, false},
        {{u"Top 100"_s}, {}, u"Top 100"_s, {}, false},
        {{u"Anime & Animation"_s}, u"Anime"_s, {}, {}, true},
        {{u"Anime & Animation"_s, u"All"_s}, u"Anime"_s, all, {}, false},
        {{u"Anime & Animation"_s, u"Top Rated"_s}, u"Anime"_s, top, byRating, false},
        {{u"Children & Family"_s, u"Top Rated"_s}, u"Children & Family Movies"_s, top, byRating, false},
        {{u"Classics"_s, u"All"_s}, u"Classic Movies"_s, all, {}, false},
        {{u"Music & Musicals"_s}, u"Musicals"_s, {}, {}, true},
        {{u"Music & Musicals"_s, u"Top Rated"_s}, u"Music & Musicals"_s, top, byRating, false},
        {{u"Music & Musicals"_s, u"Musicals"_s, u"All"_s}, u"Musicals"_s, {}, {}, false},
        {{u"Dramas"_s, u"Period Pieces"_s, u"20th Century Period Pieces"_s}, u"20th Century Period Pieces"_s, {}, {},
         false},
        {{u"Sports & Fitness"_s, u"Workouts"_s, u"Abs, Glutes, & More"_s}, u"Abs, Glutes, & More"_s, {}, {}, false},
        {{u"Music & Musicals"_s, u"Urban & Dance"_s, u"Classic R&B/Soul"_s}, u"Classic R&B/Soul"_s, {}, {}, false},
        {{u"TV Shows"_s, u"Kids' TV"_s}, u"Kids' TV"_s, {}, {}, false},
        {{u"Sports & Fitness"_s, u"Martial Arts, Boxing & Wrestling"_s}, u"Martial Arts, Boxing & Wrestling"_s, {}, {},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.join(u" > "_s).toStdString());
        // Follows the path from the root one term at a time, so a term that occurs under several
        // groups is found under the right one.
        Node node = root;
        for (const QString &term : c.path)
            node = child(node, term);
        EXPECT_EQ(node->genre, c.genre);
        EXPECT_EQ(node->filter, c.filter);
        EXPECT_EQ(node->orderBy, c.orderBy);
        EXPECT_EQ(node->isGroup(), c.group);
    }

    const Node music = child(root, u"Music & Musicals"_s);
    EXPECT_EQ(termsOf(music).first(), u"Top Rated"_s) << "no All under this group";
    for (const QString &noAll : {u"Foreign Regions"_s, u"Foreign Languages"_s})
        EXPECT_FALSE(termsOf(child(child(root, u"Foreign Movies"_s), noAll)).contains(u"All"_s));
    // The full list is compared, which also shows that this group has no All entry.
    EXPECT_EQ(termsOf(child(child(root, u"Sports & Fitness"_s), u"Water Sports"_s)),
              (QStringList{u"Boating & Sailing"_s, u"Other Water Sports"_s}));
}

TEST(GenreTree, ATermUnderTwoParentsIsTwoNodes)
{
    const Node root = GenreTree::build();
    const Node faith = child(child(root, u"Faith and Spirituality"_s), u"Inspirational Music"_s);
    const Node music = child(child(root, u"Music & Musicals"_s), u"Inspirational Music"_s);
    EXPECT_NE(faith, music);
    // The two nodes share a term but not their content, so one could not stand in for the other.
    EXPECT_EQ(faith->children()->size(), 6);
    EXPECT_EQ(music->children()->size(), 2);
    // A node has room for one parent, so a node shared by both groups would point back to only one
    // of them.
    EXPECT_EQ(child(faith, u"Gospel Music"_s)->parent.lock(), faith);
    EXPECT_EQ(child(music, u"Gospel Music"_s)->parent.lock(), music);

    const Node fromClassics = child(child(root, u"Classics"_s), u"Classic Foreign Movies"_s);
    const Node fromForeign = child(child(root, u"Foreign Movies"_s), u"Classic Foreign Movies"_s);
    // The lists are equally long, so comparing the pointers is what shows that the two groups do
    // not share one list.
    EXPECT_NE(fromClassics->children(), fromForeign->children());
    EXPECT_EQ(fromClassics->children()->size(), 3);
    EXPECT_EQ(fromForeign->children()->size(), 3);

    EXPECT_NE(GenreTree::build(), root) << "every build is a tree of its own";
}
