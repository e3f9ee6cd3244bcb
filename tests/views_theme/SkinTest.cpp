/*
 * Checks that each skin gives its widget the right face, by drawing the widget into an image and
 * reading pixels, sizes and picture sets. The skin tests hang a widget under a window, put a skin
 * on it with new, show the window and draw through face(), which paints over the fixed Backdrop
 * colour. States such as over, down and disabled are set directly on the widget between two
 * drawings, so no mouse is needed. The two tests that call Theme::apply change the one application
 * object that all tests share, and put its former look back at the end.
 */
#include "views/skins/BlackButton.h"
#include "views/skins/BusyIndicatorBarSkin.h"
#include "views/skins/Chevron2.h"
#include "views/skins/CloseButtonSkin.h"
#include "views/skins/DarkMenuButtonSkin.h"
#include "views/skins/DarkMenuButtonSkinLarge.h"
#include "views/skins/DarkMenuButtonSkinSmall.h"
#include "views/skins/EmailButtonSkin.h"
#include "views/skins/ErrorContainerSkin.h"
#include "views/skins/LoadingBarSkin.h"
#include "views/skins/LoadingSkin.h"
#include "views/skins/MenuSkin.h"
#include "views/skins/OptionsPopupSkin.h"
#include "views/skins/PlayButtonSkin.h"
#include "views/skins/QueuePositionIcon.h"
#include "views/skins/RedActionBarSkin.h"
#include "views/skins/SubViewMenuSkin.h"
#include "views/skins/TabBarButtonSkin.h"
#include "views/skins/Theme.h"
#include "views/skins/WhiteButtonBarButtonSkin.h"
#include "views/skins/WhiteButtonBarSkin.h"
#include "views/skins/WhiteButtonSkin.h"
#include "views/windows/ConfirmExitWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QSvgRenderer>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Opaque, so half-transparent faces have a predictable result: a channel of the face and the same
// channel here are averaged. The action bar test relies on these numbers.
const QColor Backdrop(0, 200, 0);

// The face over a backdrop of a known colour, so that any transparency shows. Drawn through its
// holder: an opacity effect takes part only when the widget is drawn as a child.
QImage face(QWidget &widget)
{
    // The widget must have a parent, since the image takes the parent's size and the drawing goes
    // through it. A top-level window cannot be passed here.
    QWidget *holder = widget.parentWidget();
    QImage image(holder->size(), QImage::Format_ARGB32);
    image.fill(Backdrop);
    // Only DrawChildren is given, so the holder's own background is not painted and Backdrop stays
    // visible wherever the widget is transparent. All visible children are drawn, so a sibling
    // that overlaps the widget would show in the result too.
    holder->render(&image, QPoint(), QRegion(), QWidget::RenderFlags(QWidget::DrawChildren));
    // geometry() is in the parent's coordinates, which are also those of the image.
    return image.copy(widget.geometry());
}

// The largest difference of any channel of any pixel between got and (a + b) / 2.
int farthestFromMix(const QImage &got, const QImage &a, const QColor &b)
{
    int worst = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb g = got.pixel(x, y), p = a.pixel(x, y);
            // Integer halves, so a perfect mix may still be off by a step. For a green of 40 over
            // the backdrop's 200 the expected value is 120; a pixel with 121 counts as a distance
            // of 1. Alpha is not compared.
            worst = std::max({worst, std::abs(qRed(g) - (qRed(p) + b.red()) / 2),
                              std::abs(qGreen(g) - (qGreen(p) + b.green()) / 2),
                              std::abs(qBlue(g) - (qBlue(p) + b.blue()) / 2)});
        }
    return worst;
}

// A window with the theme's style sheet set on itself, which its children inherit. This keeps the
// application's own sheet untouched.
struct Styled {
    QWidget window;
    Styled() { window.setStyleSheet(Theme::styleSheet()); }
};

} // namespace

TEST(Skins, DisabledFacesFadeToHalfOnlyWhereTheSkinHasADisabledState)
{
    // button chooses between a push button and a plain container as host. fades tells whether the
    // disabled face must be the half mix with the backdrop or stay exactly the same as the enabled
    // one.
    struct Case {
        const char *skin;
        bool button;
        bool fades;
        std::function<void(QWidget *)> dress;
    };
    const Case cases[] = {
        {"TabBarButtonSkin", true, true, [](QWidget *w) { new TabBarButtonSkin(w); }},
        {"DarkMenuButtonSkin", true, true, [](QWidget *w) { new DarkMenuButtonSkin(w); }},
        {"DarkMenuButtonSkinLarge", true, true, [](QWidget *w) { new DarkMenuButtonSkinLarge(w); }},
        {"DarkMenuButtonSkinSmall", true, true, [](QWidget *w) { new DarkMenuButtonSkinSmall(w); }},
        {"BlackButton", true, true, [](QWidget *w) { new BlackButton(w); }},
        {"WhiteButtonSkin", true, false, [](QWidget *w) { new WhiteButtonSkin(w); }},
        {"CloseButtonSkin", true, false, [](QWidget *w) { new CloseButtonSkin(w); }},
        {"EmailButtonSkin", true, false, [](QWidget *w) { new EmailButtonSkin(w); }},
        {"PlayButtonSkin", true, false, [](QWidget *w) { new PlayButtonSkin(w); }},
        {"WhiteButtonBarButtonSkin", true, false, [](QWidget *w) { new WhiteButtonBarButtonSkin(w, 160); }},
        {"MenuSkin", false, true, [](QWidget *w) { new MenuSkin(w); }},
        {"OptionsPopupSkin", false, true, [](QWidget *w) { new OptionsPopupSkin(w); }},
        {"SubViewMenuSkin", false, true, [](QWidget *w) { new SubViewMenuSkin(w); }},
        {"LoadingBarSkin", false, true, [](QWidget *w) { new LoadingBarSkin(w); }},
        {"LoadingSkin", false, true, [](QWidget *w) { new LoadingSkin(w, 160); }},
        {"ErrorContainerSkin", false, false, [](QWidget *w) { new ErrorContainerSkin(w); }},
        {"BusyIndicatorBarSkin", false, false, [](QWidget *w) { new BusyIndicatorBarSkin(w); }},
        {"RedActionBarSkin", false, false, [](QWidget *w) { new RedActionBarSkin(w); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.skin);
        Styled s;
        QWidget *host = c.button ? static_cast<QWidget *>(new QPushButton(u"Queue"_s, &s.window))
                                 : new QWidget(&s.window);
        c.dress(host);
        if (!c.button) {
            // A child of the container, which must fade with it.
            auto *child = new QLabel(u"content"_s, host);
            // Lies within the smallest host of 120 by 48, so none of it is cut off: it ends at x
            // 90 and y 30.
            child->setGeometry(10, 10, 80, 20);
            child->setAutoFillBackground(true);
            child->setStyleSheet(u"background: #ffff00; color: #000000;"_s);
        }
        // A skin that asks for a larger minimum keeps it, and the others get 120 by 48. resize()
        // also respects a maximum, so skins of a fixed size are not stretched.
        host->resize(std::max(host->minimumWidth(), 120), std::max(host->minimumHeight(), 48));
        s.window.show();

        const QImage up = face(*host);
        // Qt's styles read this attribute to decide whether the mouse is over a widget, so setting
        // it gives the over state wherever the real pointer is.
        host->setAttribute(Qt::WA_UnderMouse);
        EXPECT_EQ(face(*host), up) << "over looks like up";
        host->setAttribute(Qt::WA_UnderMouse, false);

        host->setEnabled(false);
        const QImage disabled = face(*host);
        // Fading is compared with a tolerance of 2 for rounding, both in the blend and in the
        // halves of farthestFromMix. Where nothing may fade, the images must be identical.
        if (c.fades)
            EXPECT_LE(farthestFromMix(disabled, up, Backdrop), 2) << "the whole face at half opacity";
        else
            EXPECT_EQ(disabled, up);
        host->setEnabled(true);
        // Fading must leave nothing behind: the face after enabling equals the first one pixel for
        // pixel.
        EXPECT_EQ(face(*host), up) << "enabled again";
    }
}

TEST(Skins, StyleSheetColoursReachTheFace)
{
    // Matches on the skin property, so the colour reaches the button only once the skin has marked
    // it with its name.
    const QString sheet = u"*[skin=\"TabBarButtonSkin\"] { background-color: #123456; }"_s;
    for (bool dressAfterShow : {false, true}) {
        SCOPED_TRACE(dressAfterShow ? "dressed after it was shown" : "dressed before");
        QWidget window;
        window.setStyleSheet(sheet);
        auto *button = new QPushButton(&window);
        button->resize(60, 30);
        // In this order the button has already been styled without the skin property. Qt does not
        // look at property selectors again by itself when a property changes, so the colour
        // arrives only if putting on the skin causes a new styling.
        if (dressAfterShow)
            window.show();
        new TabBarButtonSkin(button);
        window.show();
        EXPECT_EQ(face(*button).pixelColor(30, 15), QColor(0x12, 0x34, 0x56));
    }
}

TEST(Skins, RectangleFacesTurnBlackWhilePressed)
{
    Styled s;
    auto *tab = new QPushButton(&s.window);
    new TabBarButtonSkin(tab);
    auto *black = new QPushButton(&s.window);
    new BlackButton(black);
    // Moves the second button clear of the first, which is 30 high. Both hang in one window and
    // face() draws them together.
    black->move(0, 50);
    tab->resize(60, 30);
    s.window.show();

    EXPECT_NE(face(*tab).pixelColor(30, 15), QColor(Qt::black));
    tab->setDown(true);
    EXPECT_EQ(face(*tab).pixelColor(30, 15), QColor(Qt::black));
    // Corner radius 2: the very corner lets some of what lies beneath through.
    EXPECT_NE(face(*tab).pixelColor(0, 0), QColor(Qt::black));

    // No resize was made for this button, so the size comes from the skin.
    EXPECT_EQ(black->size(), QSize(105, 40));
    black->setDown(true);
    // Pressed, this face is a very dark grey and not the pure black of the tab. The point is near
    // the left edge at half height, away from the corners.
    EXPECT_EQ(face(*black).pixelColor(3, 20), QColor(40, 40, 40));
}

TEST(Skins, PressedWhiteButtonLosesItsGradient)
{
    Styled s;
    auto *button = new QPushButton(&s.window);
    new WhiteButtonSkin(button);
    button->resize(100, 40);
    s.window.show();
    // The style sheet's background colour ends up in the Button role of the palette. It is read
    // after show(), when the sheet has surely been applied.
    const QColor chrome = button->palette().color(QPalette::Button);

    const QImage up = face(*button);
    // Both points are four rows in from their edge of the 40 high button, which keeps them off the
    // border and near the two ends of the gradient.
    const QColor top = up.pixelColor(50, 4), bottom = up.pixelColor(50, 35);
    EXPECT_GT(top.lightness(), bottom.lightness() + 20);

    button->setDown(true);
    const QImage down = face(*button);
    // With the gradient gone, both ends must have the plain chrome colour exactly.
    EXPECT_EQ(down.pixelColor(50, 4), chrome);
    EXPECT_EQ(down.pixelColor(50, 35), chrome);
}

TEST(Skins, PlayButtonShowsItsDownPictureOnlyWhilePressed)
{
    Styled s;
    auto *button = new QPushButton(&s.window);
    auto *skin = new PlayButtonSkin(button);
    s.window.show();
    // The skin sets this size; the test never resizes the button.
    EXPECT_EQ(button->size(), QSize(80, 80));

    const QImage up = face(*button);
    EXPECT_EQ(skin->shownPicture(), u"PlayButton_up"_s);
    button->setDown(true);
    const QImage down = face(*button);
    EXPECT_EQ(skin->shownPicture(), u"PlayButton_down"_s);
    EXPECT_NE(down, up);
    button->setDown(false);
    button->setEnabled(false);
    // Released but disabled, the button shows the up picture at full strength, since this skin has
    // no fading disabled state.
    EXPECT_EQ(face(*button), up);
}

TEST(Skins, ActionBarLeavesAPixelAtTopAndBottomAndDarkensDownwards)
{
    QWidget window;
    // A sheet of its own instead of the theme's, so that the expected colours can be worked out
    // from known numbers.
    window.setStyleSheet(u"*[skin=\"RedActionBarSkin\"] { background-color: rgba(200, 100, 0, 128); }"_s);
    auto *bar = new QWidget(&window);
    new RedActionBarSkin(bar);
    bar->resize(50, 40);
    window.show();
    const QImage image = face(*bar);

    // The first and last rows, 0 and 39 of 40, must show bare backdrop. The bar's colour therefore
    // begins at row 1 and ends at row 38.
    EXPECT_EQ(image.pixelColor(25, 0), Backdrop);
    EXPECT_EQ(image.pixelColor(25, 39), Backdrop);
    // Half alpha over the backdrop: the chrome colour at the top, 40 steps darker at the bottom.
    const QColor top = image.pixelColor(25, 1), bottom = image.pixelColor(25, 38);
    // At half alpha red is 200/2 + 0/2 = 100 and green is 100/2 + 200/2 = 150. The tolerance
    // covers 128 not being exactly half of 255.
    EXPECT_NEAR(top.red(), 100, 2);
    EXPECT_NEAR(top.green(), 150, 2);
    // These values fit a bar colour of about 120 red and 60 green at the lower end: 120/2 + 0/2 =
    // 60 and 60/2 + 200/2 = 130.
    EXPECT_NEAR(bottom.red(), 60, 3);
    EXPECT_NEAR(bottom.green(), 130, 3);
}

// Buttons join the bar at three moments: before the bar has its skin, after it, and after the
// window is shown. Each of them must be dressed and laid out the same way.
TEST(Skins, ButtonBarDressesItsButtonsAndLaysThemOutWithoutGaps)
{
    Styled s;
    auto *bar = new QWidget(&s.window);
    new QPushButton(u"Disc"_s, bar);
    new WhiteButtonBarSkin(bar, 240);
    new QPushButton(u"Instant"_s, bar);
    s.window.show();
    new QPushButton(u"Saved"_s, bar);
    // A child created under a visible parent stays hidden until it is shown, and a layout gives
    // hidden widgets no room. The last one found is the newest, since children are kept in order
    // of creation.
    bar->findChildren<QPushButton *>().last()->show();
    bar->resize(300, 40);
    // Layout changes are carried out through posted events, so the positions are only right after
    // these have been handled.
    QApplication::processEvents();

    const auto buttons = bar->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 3);
    int x = 0;
    for (QPushButton *button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        const auto skins = button->findChildren<WhiteButtonBarButtonSkin *>();
        // Exactly one skin for each button: none forgotten, and none dressed twice by the
        // different ways into the bar.
        ASSERT_EQ(skins.size(), 1);
        EXPECT_EQ(skins.first()->pictureSet(), 240);
        EXPECT_EQ(button->x(), x);
        // QRect::right() is the last column inside the button, so the next one must begin one
        // further. A button at 0 that is 100 wide has its right at 99, and its neighbour starts at
        // 100.
        x = button->geometry().right() + 1;
    }
    // The buttons together fill the full width of the bar.
    EXPECT_EQ(x, 300);
}

TEST(Skins, PicturesComeBySetOfTheDensityClass)
{
    struct Case {
        int density;
        int set;
        int loadingSet;
        QSize chevron;
        QSize handle;
    };
    // Sizes follow the set and not the density: 200 uses set 160 and so gets the 20 pixel chevron.
    // The sets are steps of 1, 1.5 and 2, with 9 times 1.5 rounded up to 14. Density 0 also falls
    // back to 160, and the loading pictures stop at 240.
    for (const Case &c : {Case{160, 160, 160, {20, 20}, {9, 26}}, Case{240, 240, 240, {30, 30}, {14, 39}},
                          Case{320, 320, 240, {40, 40}, {18, 52}}, Case{200, 160, 160, {20, 20}, {9, 26}},
                          Case{0, 160, 160, {20, 20}, {9, 26}}}) {
        SCOPED_TRACE(c.density);
        EXPECT_EQ(Theme::pictureSet(c.density), c.set);
        QWidget host;
        // The temporary skin is gone at the end of this statement, while its host still exists.
        EXPECT_EQ(WhiteButtonBarButtonSkin(&host, c.density).pictureSet(), c.set);
        EXPECT_EQ(LoadingSkin::pictureSet(c.density), c.loadingSet);
        EXPECT_EQ(Chevron2::size(c.density), c.chevron);
        EXPECT_EQ(QueuePositionIcon::size(c.density), c.handle);
    }
}

// Gathers 27 paths: ten pictures without a set, three button bar pictures in three sets and four
// loading pictures in two. Each must load both as a renderer and as a pixmap. A picture added to
// the skins has to be added to these lists to be covered.
TEST(Skins, EveryPictureOfEverySetIsThere)
{
    QStringList paths;
    for (const auto *name : {"WhiteButton_up", "WhiteButton_down", "Close", "Email", "Chevron2", "QueuePositionIcon",
                             "PlayButton_up", "PlayButton_down", "criticGood", "criticBad"})
        paths << Theme::picturePath(QString::fromLatin1(name));
    for (int set : {160, 240, 320})
        for (const auto *name : {"ButtonBarMiddleButton_up", "ButtonBarMiddleButton_down", "ButtonBarMiddleButton_selected"})
            paths << Theme::picturePath(QString::fromLatin1(name), set);
    for (int set : {160, 240})
        for (const auto *name : {"LoadingLine", "LoadingTitle", "LoadingLogo", "LoadingShadow"})
            paths << Theme::picturePath(QString::fromLatin1(name), set);
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(Theme::picture(path)->isValid());
        EXPECT_FALSE(Theme::pixmap(path, 1).isNull());
    }
    // A missing picture still gives an object that can be asked, one that reports itself as not
    // valid.
    EXPECT_FALSE(Theme::picture(Theme::picturePath(u"NoSuchPicture"_s))->isValid());
    // Asking twice for one path must give the same renderer, not a second one.
    EXPECT_EQ(Theme::picture(Theme::picturePath(u"Chevron2"_s)), Theme::picture(Theme::picturePath(u"Chevron2"_s)));
}

TEST(Theme, AppliesItsStyleSheetToTheApplication)
{
    const QString before = qApp->styleSheet();
    Theme::apply(*qApp);
    EXPECT_TRUE(qApp->styleSheet().contains(u"TabBarButtonSkin"_s));
    {
        // The window has no sheet of its own, so a difference between the two buttons can only
        // come from the application's. The block ends the window's life before the old sheet is
        // put back.
        QWidget window;
        auto *tab = new QPushButton(&window);
        new TabBarButtonSkin(tab);
        auto *plain = new QPushButton(&window);
        window.show();
        EXPECT_NE(tab->palette().color(QPalette::Button), plain->palette().color(QPalette::Button));
    }
    qApp->setStyleSheet(before);
}

namespace {

// Qt's luminance (0 to 255) of the brightest pixel.
int brightestGrey(const QImage &image)
{
    int brightest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            brightest = std::max(brightest, qGray(image.pixel(x, y)));
    return brightest;
}

int meanGrey(const QImage &image)
{
    // 64 bits, because at 255 a pixel an int would overflow from about 8.4 million pixels on. An
    // empty image gives 0, as the divisor is at least 1.
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    return int(sum / std::max(1, image.width() * image.height()));
}

} // namespace

// What no skin dresses (scroll bars, plain buttons, the labels of a pop-up) wears the dark face
// too, with light text on it; the desktop's light style shows nowhere.
TEST(Theme, ControlsWithoutASkinWearTheDarkFace)
{
    const QString sheet = qApp->styleSheet();
    const QPalette palette = qApp->palette();
    // Kept by name and not by pointer, since QApplication deletes its style object when another
    // style is set.
    const QString style = qApp->style()->name();
    Theme::apply(*qApp);
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *list = new QListWidget(&window);
        // Far more rows than fit in a window 800 high, so that the vertical scroll bar must
        // appear.
        for (int i = 0; i < 200; ++i)
            list->addItem(u"Row %1"_s.arg(i));
        auto *plain = new QPushButton(u"Plain"_s, &window);
        layout->addWidget(list);
        layout->addWidget(plain);
        auto *exitWindow = new ConfirmExitWindow(&window);
        window.resize(480, 800);
        window.show();
        // The exit window is not in the layout, so it is placed by hand and raised above the list.
        exitWindow->move(60, 200);
        exitWindow->show();
        exitWindow->raise();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        ASSERT_TRUE(list->verticalScrollBar()->isVisible());
        // grab() draws the widget itself and not the screen, so the exit window lying over the
        // list does not spoil the measurement. The limits are on the mean: some light text may be
        // there, a light face may not.
        EXPECT_LT(meanGrey(list->verticalScrollBar()->grab().toImage()), 80) << "scroll bar";
        EXPECT_LT(meanGrey(list->grab().toImage()), 80) << "list";
        EXPECT_LT(meanGrey(plain->grab().toImage()), 90) << "plain button";
        for (QPushButton *button : {exitWindow->yesButton, exitWindow->noButton}) {
            const QImage face = button->grab().toImage();
            EXPECT_LT(meanGrey(face), 90) << button->text().toStdString();
            // The mean alone would also pass for dark text on a dark face, so at least one pixel
            // must be bright.
            EXPECT_GT(brightestGrey(face), 180) << "a light caption";
        }
        const QLabel *question = exitWindow->findChild<QLabel *>();
        ASSERT_NE(question, nullptr);
        const QImage whole = exitWindow->grab().toImage();
        EXPECT_LT(meanGrey(whole), 90) << "the window's face";
        // The label's geometry is relative to its parent, so this cut is right as long as the
        // label sits directly in the exit window.
        EXPECT_GT(brightestGrey(whole.copy(question->geometry())), 180) << "the question in light text";
    }
    qApp->setStyleSheet(sheet);
    qApp->setPalette(palette);
    qApp->setStyle(style);
}
