/*
 * Tests how ComplexIconRenderer colours title tiles and loads their pictures. The colour rules are
 * checked first through static calls on plain state and style values, without a window. The
 * TileList fixture then puts the renderer on a real QListView over a ListItemModel whose rows
 * point at pictures on a local HTTP server, and judges the outcome by grabbed pixels and by the
 * requests the server recorded. Pictures pass through the shared ImageCache instance, so the paths
 * carry an identifier made anew for each fixture.
 */
#include "platform/ImageCache.h"
#include "support/PngImage.h"
#include "support/TinyHttpServer.h"
#include "support/Wait.h"
#include "views/components/ListItemModel.h"
#include "views/renderers/ComplexIconRenderer.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/vo/CatalogItemVO.h"

#include <gtest/gtest.h>

#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

using State = ComplexIconRenderer::TileState;
using Style = ComplexIconRenderer::Style;

// The colours all differ, so a failed comparison tells which rule supplied the wrong fill.
const QColor Down(1, 1, 1), Selection(2, 2, 2), RollOver(3, 3, 3), Even(4, 4, 4), Odd(5, 5, 5);

// An invalid QColor makes a style without a down colour, and an empty list one without row
// colours.
Style style(bool withDown, QList<QColor> alternating)
{
    Style s;
    s.downColor = withDown ? Down : QColor();
    s.selectionColor = Selection;
    s.rollOverColor = RollOver;
    s.alternatingItemColors = std::move(alternating);
    return s;
}

struct ColourCase
{
    const char *name;
    // Filled in the order pressed, selected, hovered, caret, row: {true, false, true, false, 0} is
    // a pressed and hovered tile in row 0.
    State state;
    Style style;
    QColor fill; // invalid: none
    bool gradient;
};

TEST(BoxArtTile, BackgroundFollowsTheFirstRuleThatApplies)
{
    // A row takes the colour at row modulo list length: row 5 with two colours gives 5 % 2 = 1,
    // Odd, and row 7 with one gives 7 % 1 = 0. The gradient depends on pressed or selected, not on
    // the winning colour: a pressed tile that falls to RollOver has it, a merely hovered one has
    // not.
    const QList<QColor> two{Even, Odd};
    const std::vector<ColourCase> cases = {
        {"pressed with a down colour", {true, true, true, true, 0}, style(true, two), Down, true},
        {"pressed without one falls to selected", {true, true, false, false, 0}, style(false, two), Selection, true},
        {"pressed without one falls to hovered", {true, false, true, false, 0}, style(false, two), RollOver, true},
        {"pressed without one falls to the caret", {true, false, false, true, 0}, style(false, two), Selection, true},
        {"pressed without one falls to alternating", {true, false, false, false, 3}, style(false, two), Odd, true},
        {"pressed with nothing else: no colour, still the gradient", {true, false, false, false, 0}, style(false, {}),
         QColor(), true},
        {"selected beats hovered", {false, true, true, false, 0}, style(true, two), Selection, true},
        {"hovered beats the caret", {false, false, true, true, 0}, style(true, two), RollOver, false},
        {"caret", {false, false, false, true, 1}, style(true, two), Selection, false},
        {"row 0 takes the first", {false, false, false, false, 0}, style(true, two), Even, false},
        {"row 4 takes the first", {false, false, false, false, 4}, style(true, two), Even, false},
        {"row 5 takes the second", {false, false, false, false, 5}, style(true, two), Odd, false},
        {"one colour counts as a list of one", {false, false, false, false, 7}, style(true, {Odd}), Odd, false},
        {"nothing", {false, false, false, false, 2}, style(true, {}), QColor(), false},
    };
    for (const ColourCase &c : cases) {
        EXPECT_EQ(ComplexIconRenderer::backgroundColor(c.state, c.style), c.fill) << c.name;
        EXPECT_EQ(ComplexIconRenderer::hasGradient(c.state), c.gradient) << c.name;
    }
}

// Sets only boxArtLarge, the field that SetUp names as the renderer's icon field.
QVariant titleWithArt(const QString &address)
{
    auto title = std::make_shared<CatalogItemVO>();
    title->boxArtLarge() = address;
    return QVariant::fromValue(title);
}

// A landscape list of tiles with the screen's settings, on a server of our own.
class TileList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        ServiceEnvironment::install(ServiceEnvironment());
        // Same size as the icon, and green so that a pixel check can tell it from the red picture.
        placeholder = QPixmap(110, 150);
        placeholder.fill(Qt::green);
        renderer.setIconField(u"boxArtLarge"_s);
        renderer.setIconSize(110, 150);
        renderer.setIconPlaceholder(placeholder);
        view.setModel(&model);
        view.setItemDelegate(&renderer);
        view.setFlow(QListView::LeftToRight);
        view.setWrapping(false);
        view.setUniformItemSizes(true);
        view.resize(600, 220);
    }

    // Grabbing paints the viewport, so the colour is the tile's state at the moment of the call.
    // The point is the centre of the 110 by 150 icon, 55 in from the left padding and 75 up from
    // the bottom padding, so these numbers must change together with the icon size in SetUp.
    QColor pixelInBox(int row)
    {
        const QRect tile = view.visualRect(model.index(row, 0));
        const QMargins pad = ComplexIconRenderer::defaultStyle().padding;
        const QPoint middle(tile.left() + pad.left() + 55, tile.bottom() - pad.bottom() - 75);
        return view.viewport()->grab().toImage().pixelColor(middle);
    }

    // A list of count titles, each with a picture of its own under folder, shown.
    void showTitles(const QByteArray &folder, int count)
    {
        QVariantList rows;
        for (int i = 0; i < count; ++i) {
            const QByteArray path = run + folder + QByteArray::number(i) + ".png";
            // The blue value wraps after 255, so pictures 0 and 256 look alike; the tests tell
            // pictures apart by path.
            server.on(path, {200, png(QColor(0, 0, i % 256))});
            rows << titleWithArt(server.url(path).toString());
        }
        model.setRows(rows);
        view.show();
    }
    // Waits until the server was asked for the path.
    bool asked(const QByteArray &path)
    {
        return QTest::qWaitFor(
                [&] {
                    for (const auto &r : server.received)
                        if (r.target == run + path)
                            return true;
                    return false;
                },
                WaitMs);
    }

    // The application's cache keeps pictures on disk across runs; fresh paths make each run fetch.
    const QByteArray run = "/" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    TinyHttpServer server;
    // The model and the renderer are declared before the view and so outlive it, which matters
    // because setModel and setItemDelegate do not take ownership.
    ListItemModel model;
    ComplexIconRenderer renderer;
    QListView view;
    QPixmap placeholder;
};

TEST_F(TileList, MeasuresPaddingAroundTheIcon)
{
    const QMargins pad = ComplexIconRenderer::defaultStyle().padding;
    EXPECT_EQ(renderer.sizeHint({}, {}), QSize(110 + pad.left() + pad.right(), 150 + pad.top() + pad.bottom()));
}

TEST_F(TileList, FailedLoadShowsThePlaceholderAndNoAddressShowsNoPicture)
{
    server.on(run + "/broken.png", {200, "not a picture"});
    server.on(run + "/good.png", {200, png(Qt::red)});
    const QUrl broken = server.url(run + "/broken.png");
    const QUrl good = server.url(run + "/good.png");
    model.setRows({titleWithArt(broken.toString()), titleWithArt({}), titleWithArt(good.toString())});
    view.show();

    // Before any answer, the placeholder.
    EXPECT_EQ(pixelInBox(0), QColor(Qt::green));
    EXPECT_EQ(pixelInBox(2), QColor(Qt::green));
    // Attached before the first wait, so an answer delivered through the event loop is still
    // counted.
    QSignalSpy failed(&ImageCache::instance(), &ImageCache::failed);
    QSignalSpy loaded(&ImageCache::instance(), &ImageCache::loaded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() >= 1 && loaded.count() >= 1; }, WaitMs));

    EXPECT_EQ(pixelInBox(0), QColor(Qt::green));
    // Without an address not even the placeholder is drawn, so the row's own background shows: row
    // 1 has the alternating colour at index 1.
    EXPECT_EQ(pixelInBox(1), ComplexIconRenderer::defaultStyle().alternatingItemColors.at(1));
    EXPECT_EQ(pixelInBox(2), QColor(Qt::red));
}

TEST_F(TileList, AFlingLoadsOnlyTheTilesStillOnScreenWhenTheDelayEnds)
{
    showTitles("/fling/", 500);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.viewport()->repaint();
    // The steps never return to the event loop, so no timer can fire between them. Step 10 lands
    // exactly on the maximum, which brings row 499 into view.
    for (int step = 1; step <= 10; ++step) {
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() * step / 10);
        view.viewport()->repaint();
    }
    ASSERT_TRUE(asked("/fling/499.png"));
    QTest::qWait(100);
    // Whole tiles that fit in the 600 pixel view, plus one cut off at each edge. Were a tile 120
    // wide, this would be 600 / 120 + 2 = 7.
    const int onScreen = 600 / renderer.sizeHint({}, {}).width() + 2;
    EXPECT_LE(server.received.size(), onScreen);
    for (const auto &r : server.received)
        EXPECT_NE(r.target, run + "/fling/0.png");
}

// A fling that lasts longer than the delay, one step a frame: nothing loads while it moves, and
// once it rests only the tiles on screen do.
TEST_F(TileList, AFlingLongerThanTheDelayLoadsNothingUntilItRests)
{
    showTitles("/long/", 500);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    constexpr int Steps = 60; // at least 60 frames of 16 ms, several times the delay
    // The fling takes at least 60 * 16 = 960 ms, so the delay has to stay under 320 ms for the
    // test to mean anything.
    ASSERT_LT(ComplexIconRenderer::defaultStyle().iconDelayMs * 3, Steps * 16);
    int step = 0;
    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, &view, [&] {
        ++step;
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() * step / Steps);
        if (step == Steps)
            frames.stop();
    });
    frames.start(16);
    ASSERT_TRUE(asked("/long/499.png"));
    const int onScreen = 600 / renderer.sizeHint({}, {}).width() + 2;
    for (const auto &r : server.received) {
        // Takes the row out of the file name: "499.png" without its last four characters is 499. A
        // name that is not a number becomes 0 and fails the check below.
        const int row = r.target.mid(r.target.lastIndexOf('/') + 1).chopped(4).toInt();
        EXPECT_GE(row, 500 - onScreen) << r.target.constData();
    }
}

} // namespace
