/*
 * Pins down how ParamsBase limits paging values and how it renders a request: as a map for GET,
 * POST and PUT, or as a ready query string for OData. Values go in through the setters and are
 * read back from the output. The map and string tests compare the whole output, so a surplus entry
 * fails as much as a missing one.
 */
#include "webapis/params/ParamsBase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ParamsBase, KeepsPagingWithinBounds)
{
    const struct
    {
        // The start index is raised to at least 0 and the page size is held within 1 to 500: {-5,
        // 0} gives 0 and 1, {0, 1000} gives 0 and 500.
        int startIn, maxIn, startOut, maxOut;
    } cases[] = {{-5, 0, 0, 1}, {0, 1000, 0, 500}, {7, 500, 7, 500}, {0, 1, 0, 1}, {3, -2, 3, 1}};
    for (const auto &c : cases) {
        ParamsBase params;
        params.setStartIndex(c.startIn);
        params.setMaxResults(c.maxIn);
        EXPECT_EQ(params.toObject().value(u"start_index"_s), c.startOut);
        EXPECT_EQ(params.toObject().value(u"max_results"_s), c.maxOut);
    }
}

TEST(ParamsBase, WireFormsByMethodAndVersion)
{
    ParamsBase v2;
    v2.setExpansions(u"@title,@box_art"_s);
    ParamsBase v1;
    v1.setExpansions(u"@title,@box_art"_s);
    // Set after the expansions, yet GET still drops the @, so the form is picked when the map is
    // built.
    v1.setVersion(u"1.0"_s);
    ParamsBase bare;

    const struct
    {
        const char *what;
        QVariantMap actual, expected;
    } cases[] = {
        {"GET v2", v2.toObject(),
         {{u"start_index"_s, 0}, {u"max_results"_s, 25}, {u"oauth_version"_s, u"1.0"_s}, {u"v"_s, u"2.0"_s},
          {u"expand"_s, u"@title,@box_art"_s}}},
        {"GET v1", v1.toObject(),
         {{u"start_index"_s, 0}, {u"max_results"_s, 25}, {u"oauth_version"_s, u"1.0"_s}, {u"v"_s, u"1.0"_s},
          {u"expand"_s, u"title,box_art"_s}}},
        {"GET without expansions", bare.toObject(),
         {{u"start_index"_s, 0}, {u"max_results"_s, 25}, {u"oauth_version"_s, u"1.0"_s}, {u"v"_s, u"2.0"_s}}},
        {"POST v1 keeps the @", v1.toPostObject(),
         {{u"oauth_version"_s, u"1.0"_s}, {u"v"_s, u"1.0"_s}, {u"expand"_s, u"@title,@box_art"_s}}},
        {"POST without expansions", bare.toPostObject(), {{u"oauth_version"_s, u"1.0"_s}, {u"v"_s, u"2.0"_s}}},
        {"PUT", v2.toPutObject(), {{u"oauth_version"_s, u"1.0"_s}, {u"v"_s, u"2.0"_s}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(ParamsBase, ODataQuery)
{
    ParamsBase plain;
    plain.setFilter(u"Instant/Available eq true"_s);
    // A start of 0 is left out, while the default page size of 25 is written.
    EXPECT_EQ(plain.toOdataString(), u"&$top=25&$filter=Instant%2FAvailable%20eq%20true&$inlinecount=allpages"_s);

    ParamsBase full;
    full.setStartIndex(50);
    full.setMaxResults(10);
    full.setExpansions(u"@cast,@directors"_s);
    full.setVersion(u"1.0"_s);
    full.setOrderBy(u"AverageRating desc"_s);
    EXPECT_EQ(full.toOdataString(),
              u"&$skip=50&$top=10&$expand=cast%2Cdirectors&$orderby=AverageRating%20desc&$inlinecount=allpages"_s);
}

} // namespace
