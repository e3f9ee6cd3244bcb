/*
 * Checks what default-constructed catalog, queue and ratings records report before anything fills
 * them in.
 */
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RatingsItemVO.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ValueObjects, StartingValues)
{
    const CatalogItemVO a;
    const CatalogItemVO b;
    EXPECT_EQ(a.rating(), QStringLiteral("NR"));
    // Fatal on a null list, because the next line dereferences it.
    ASSERT_TRUE(a.genres());
    EXPECT_TRUE(a.genres()->isEmpty());
    EXPECT_NE(a.genres(), b.genres()); // every record has a list of its own
    // NaN compares unequal even to itself, so EXPECT_EQ could not check these.
    EXPECT_TRUE(std::isnan(a.releaseYear()) && std::isnan(a.runtime()) && std::isnan(a.averageRating()));
    EXPECT_EQ(a.seasonNumber(), 0);
    EXPECT_FALSE(a.isInstant() || a.isDvd() || a.isBluray());
    EXPECT_TRUE(a.id().isNull());
    EXPECT_FALSE(a.lastUpdated().isValid());
    EXPECT_FALSE(a.categories() || a.links() || a.formatsList() || a.titleState() || a.cast());

    EXPECT_TRUE(std::isnan(QueueItemVO().queuePosition()));
    const RatingsItemVO rated;
    EXPECT_TRUE(std::isnan(rated.predictedRating()));
    EXPECT_FALSE(rated.userRating().has_value());
    // An empty optional differs from one holding 0, so unrated stays distinct from a zero rating.
    EXPECT_NE(rated.userRating(), std::optional<int>(0));
}
