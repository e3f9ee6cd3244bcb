/*
 * Feeds small hand-made pages and JSON texts to ConversionUtil and checks the picture and cast
 * records that come back, then checks how those records rewrite an image address for another size.
 * The picture tests go through one helper that flattens the result into plain values while keeping
 * "could not be read" (nullopt) apart from "read, but no pictures" (an empty vector). Two of them
 * stress the reader with very deep nesting and with thousands of unclosed tags, the latter in a
 * child process with limited memory.
 */
#include "models/vos/ImdbCastVO.h"
#include "models/vos/ImdbPictureVO.h"
#include "utils/ConversionUtil.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <vector>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// The defaulted comparison is what lets EXPECT_EQ compare whole optional vectors of pictures by
// content.
struct Picture
{
    QString image;
    int width;
    int height;
    bool operator==(const Picture &) const = default;
};

// Relative addresses are resolved against this one, whose last segment is dropped first:
// media/a.jpg lands under /title/tt0000001/, ../b.jpg under /title/, and //cdn.test/c.jpg takes
// over only the http scheme.
const QUrl PageAddress(u"http://imdb.test/title/tt0000001/mediaindex"_s);

// The records are reached through pointers, so they are copied into Picture values; comparing the
// pointers themselves would say nothing about their content.
std::optional<std::vector<Picture>> pictures(const QString &page)
{
    const auto read = ConversionUtil::convertHTMLToImdbPictureData(page, PageAddress);
    if (!read)
        return std::nullopt;
    std::vector<Picture> out;
    for (const auto &picture : *read)
        out.push_back({picture->image, picture->imageWidth, picture->imageHeight});
    return out;
}

TEST(FilmDatabasePictures, ImagesBetweenHeaderAndFooter)
{
    const QString a = u"http://img.test/a.jpg"_s;
    struct Case
    {
        const char *name;
        QString page;
        std::optional<std::vector<Picture>> expected;
    };
    // A header that is never closed or a missing footer gives nullopt, while a footer ahead of the
    // header gives an empty list. An img without a src is skipped, as is one whose address is not
    // http or https or has no host. A missing or non-numeric width or height becomes 0 and does
    // not drop the picture.
    const std::vector<Case> cases = {
        {"each tag its own attributes", u"<header></header><img src=\"http://img.test/a.jpg\" width=\"10\" height=\"20\">"
                                        "<img><img src=\"https://img.test/b.jpg\" width=\"x\"><footer></footer>"_s,
         std::vector<Picture>{{a, 10, 20}, {u"https://img.test/b.jpg"_s, 0, 0}}},
        {"header and footer pictures are not read",
         u"<header><img src=\"http://img.test/h.jpg\"></header><p><span><img src='http://img.test/a.jpg' width=3 "
         "height=4></span></p><footer><img src=\"http://img.test/f.jpg\"></footer><img src=\"http://img.test/z.jpg\">"_s,
         std::vector<Picture>{{a, 3, 4}}},
        {"entities decoded", u"<header></header><img src=\"http://img.test/a.jpg?x=1&amp;y=2\"><footer></footer>"_s,
         std::vector<Picture>{{u"http://img.test/a.jpg?x=1&y=2"_s, 0, 0}}},
        {"only web addresses",
         u"<header></header><img src=\"javascript:alert(1)\"><img src=\"data:image/png;base64,AA\">"
         "<img src=\"file:///etc/passwd\"><img src=\"http://\"><footer></footer>"_s,
         std::vector<Picture>{}},
        {"relative addresses resolved against the page's",
         u"<header></header><img src=\"/relative.jpg\" width=\"5\"><img src=\"media/a.jpg?x=1&amp;y=2\">"
         "<img src=\"../b.jpg\"><img src=\"//cdn.test/c.jpg\"><footer></footer>"_s,
         std::vector<Picture>{{u"http://imdb.test/relative.jpg"_s, 5, 0},
                              {u"http://imdb.test/title/tt0000001/media/a.jpg?x=1&y=2"_s, 0, 0},
                              {u"http://imdb.test/title/b.jpg"_s, 0, 0},
                              {u"http://cdn.test/c.jpg"_s, 0, 0}}},
        {"no header end", u"<header><img src=\"http://img.test/a.jpg\"><footer></footer>"_s, std::nullopt},
        {"no footer", u"<header></header><img src=\"http://img.test/a.jpg\">"_s, std::nullopt},
        {"footer first", u"<footer></footer><header></header><img src=\"http://img.test/a.jpg\">"_s,
         std::vector<Picture>{}},
        {"text that only looks like tags", u"<header></header><!-- <img src=\"http://img.test/c.jpg\"> -->"
                                           "<script>var s='<img src=\"http://img.test/d.jpg\">';</script><footer></footer>"_s,
         std::vector<Picture>{}},
        {"empty page", QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pictures(c.page), c.expected);
    }
}

TEST(FilmDatabasePictures, DeeplyNestedPages)
{
    // The reader walks a page's first levels only: what lies deeper, a footer too, is not seen.
    struct Case
    {
        int depth;
        std::optional<std::vector<Picture>> expected;
    };
    // The div tags are never closed, so the picture and the footer both sit at the innermost
    // level. At 200 levels they are still found; at 5000 the footer is out of reach, which gives
    // nullopt just like a page with no footer.
    const Case cases[] = {{200, std::vector<Picture>{{u"http://img.test/deep.jpg"_s, 0, 0}}}, {5000, std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.depth);
        QString page = u"<header></header>"_s;
        for (int i = 0; i < c.depth; ++i)
            page += u"<div>"_s;
        page += u"<img src=\"http://img.test/deep.jpg\"><footer></footer>"_s;
        EXPECT_EQ(pictures(page), c.expected);
    }
}

TEST(FilmDatabasePictures, APageOfUnclosedTagsStaysSmall)
{
#if defined(__SANITIZE_ADDRESS__)
    // GCC announces the sanitizer with a macro, Clang through __has_feature. The second test is
    // nested because a compiler without __has_feature could not parse the call in the same
    // condition.
    GTEST_SKIP() << "the address sanitizer reserves more address space than the bound below";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the bound below";
#endif
#endif
    // Each unclosed tag is a parse error of its own; kept, 21 000 of them took gigabytes. Read in
    // a child process held to 512 MB of address space.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test program again for the child, which runs this test from
    // its top, so the page is built there too, before the limit applies.
    QString page = u"<header></header>"_s;
    for (int i = 0; i < 21000; ++i)
        page += u"<b>"_s;
    page += u"<img src=\"http://img.test/deep.jpg\"><footer></footer>"_s;
    // The limit holds for the rest of the process, so this must run only in the child. 512 << 20
    // is 536870912 bytes. The pictures are thrown away: what counts is reaching _Exit(0), which a
    // failed allocation would prevent. _Exit also skips destructors and exit handlers.
    const auto readWithinBound = [&page] {
        const rlim_t bound = rlim_t(512) << 20;
        const rlimit limit{bound, bound};
        setrlimit(RLIMIT_AS, &limit);
        pictures(page);
        std::_Exit(0);
    };
    EXPECT_EXIT(readWithinBound(), ::testing::ExitedWithCode(0), "");
}

TEST(FilmDatabaseCast, MembersWithPictures)
{
    const auto cast = ConversionUtil::convertJsonToImdbCastData(QJsonDocument::fromJson(R"j({"list":[
        {"detail":"Nell","extra":"(voice)","title":"Ada Brisk","img":{"url":"http://img.test/1.jpg","width":32,"height":"44"}},
        {"detail":"Ferryman","title":"Bo Teller"},
        {"detail":"Himself","title":"Cy Ward","img":{"url":"http://img.test/3.jpg","width":"wide"}}]})j"));
    ASSERT_TRUE(cast);
    // Three members go in and two come out: Bo Teller has no img and is dropped, so index 1 is Cy
    // Ward.
    ASSERT_EQ(cast->size(), 2);
    EXPECT_EQ(cast->at(0)->chatacter, u"Nell"_s);
    EXPECT_EQ(cast->at(0)->extra, u"(voice)"_s);
    EXPECT_EQ(cast->at(0)->name, u"Ada Brisk"_s);
    EXPECT_EQ(cast->at(0)->image, u"http://img.test/1.jpg"_s);
    EXPECT_EQ(cast->at(0)->imageWidth, 32);
    // The height was the text "44", so numbers written as text are accepted. Text that is no
    // number, such as "wide", and a missing value both give 0, as the last member shows.
    EXPECT_EQ(cast->at(0)->imageHeight, 44);
    EXPECT_EQ(cast->at(1)->name, u"Cy Ward"_s);
    EXPECT_EQ(cast->at(1)->imageWidth, 0);
    EXPECT_EQ(cast->at(1)->imageHeight, 0);

    // An empty list, no list, a list that is an object and a top-level array all count as no cast,
    // not as an empty one.
    for (const char *none : {R"({"list":[]})", R"({"other":1})", R"({"list":{}})", "[1]"})
        EXPECT_FALSE(ConversionUtil::convertJsonToImdbCastData(QJsonDocument::fromJson(none))) << none;
}

TEST(FilmDatabaseSizes, PictureAddressesForAnotherSize)
{
    ImdbPictureVO picture;
    EXPECT_TRUE(picture.getImageBySize(300).isNull());
    picture.image = u"http://img.test/p._V1._SS90_.jpg"_s;
    EXPECT_EQ(picture.getImageBySize(300), u"http://img.test/p._V1._SS300_.jpg"_s);
    // The SS in this path has no digits after it and there is no size mark to replace, so the
    // address comes back unchanged.
    picture.image = u"http://img.test/SSx/p._V1_.jpg"_s;
    EXPECT_EQ(picture.getImageBySize(300), picture.image);

    ImdbCastVO member;
    member.image = u"http://img.test/c._V1._SX32_SY44_.jpg"_s;
    // The first argument replaces the number after SX, the second the one after SY.
    EXPECT_EQ(member.getImageBySize(64, 88), u"http://img.test/c._V1._SX64_SY88_.jpg"_s);
}

} // namespace
