/*
 * Builds pages that show the skins side by side and saves them as PNG pictures for looking at, for
 * three densities and two screen sizes. facesSection() and othersSection() make the contents,
 * page() makes the window they go into, and save() writes the picture. The order matters: a page
 * is shown first, then setPhases() moves its loaders on, then save() grabs it. The loaders' wanted
 * phases travel as a property set in othersSection() and read in setPhases(). The checks are few:
 * the file must be written and must hold more than a few colours.
 */
#include "views/components/NLoader.h"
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
#include "views/skins/WhiteButtonBarSkin.h"
#include "views/skins/WhiteButtonSkin.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Dress = std::function<void(QWidget *)>;

// Sets its own sheet on the label, so captions look the same whatever skin surrounds them.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(u"color: #e4e4ea; font-size: 11px;"_s);
    return label;
}

// One row per face: its name, then up, over, down and disabled.
QWidget *facesSection()
{
    // Has no parent yet; the layout it is added to passes it to the page, which then deletes it.
    // The same goes for othersSection().
    auto *section = new QWidget;
    auto *grid = new QGridLayout(section);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    const QStringList states{u"up"_s, u"over"_s, u"down"_s, u"disabled"_s};
    // The four state names fill row 0, one over each column of buttons.
    for (int i = 0; i < states.size(); ++i)
        grid->addWidget(caption(states[i], section), 0, i, Qt::AlignCenter);
    const std::pair<QString, Dress> faces[] = {
        {u"WhiteButtonSkin"_s, [](QWidget *w) { new WhiteButtonSkin(w); }},
        {u"TabBarButtonSkin"_s, [](QWidget *w) { new TabBarButtonSkin(w); }},
        {u"DarkMenuButtonSkin"_s, [](QWidget *w) { new DarkMenuButtonSkin(w); }},
        {u"DarkMenuButtonSkinLarge"_s, [](QWidget *w) { new DarkMenuButtonSkinLarge(w); }},
        {u"DarkMenuButtonSkinSmall"_s, [](QWidget *w) { new DarkMenuButtonSkinSmall(w); }},
        {u"BlackButton"_s, [](QWidget *w) { new BlackButton(w); }},
        {u"CloseButtonSkin / EmailButtonSkin"_s, [](QWidget *w) { new CloseButtonSkin(w); }},
        {u"PlayButtonSkin"_s, [](QWidget *w) { new PlayButtonSkin(w); }},
    };
    // Every face takes two rows, its name and then its buttons: the first has rows 1 and 2, the
    // second 3 and 4. The row is raised once after the name and once after the buttons.
    int row = 1;
    for (const auto &[name, dress] : faces) {
        grid->addWidget(caption(name, section), row++, 0, 1, 4);
        for (int state = 0; state < 4; ++state) {
            // The close and play faces are pictures, so they get no caption.
            auto *button = new QPushButton(name.startsWith(u"Close") || name.startsWith(u"Play") ? QString() : u"Queue"_s,
                                           section);
            dress(button);
            // Faces without a size of their own get a usual button's.
            if (button->maximumWidth() > 200 && !name.startsWith(u"PlayButton"))
                button->setMinimumSize(100, 34);
            // The column number is the state: 0 stays up, 1 is over, 2 down and 3 disabled. The
            // attribute stands in for a real mouse pointer.
            if (state == 1)
                button->setAttribute(Qt::WA_UnderMouse);
            else if (state == 2)
                button->setDown(true);
            else if (state == 3)
                button->setEnabled(false);
            grid->addWidget(button, row, state, Qt::AlignCenter);
            // This row shows two skins in each cell. The email button is made here and put beside
            // the close button in a small widget of its own.
            if (name.startsWith(u"Close")) {
                auto *email = new QPushButton(section);
                new EmailButtonSkin(email);
                // Columns 0 and 1 leave the email button up, 2 presses it and 3 disables it.
                email->setEnabled(state != 3);
                email->setDown(state == 2);
                auto *pair = new QWidget(section);
                auto *h = new QHBoxLayout(pair);
                h->setContentsMargins(0, 0, 0, 0);
                // The button is already in this cell, so it has to leave the grid before the pair
                // takes its place.
                grid->removeWidget(button);
                button->setParent(pair);
                h->addWidget(button);
                h->addWidget(email);
                grid->addWidget(pair, row, state, Qt::AlignCenter);
            }
        }
        ++row;
    }
    return section;
}

// Makes one dressed box with its name inside. Disabling the box disables the caption too, so the
// picture shows how the skin treats its contents in that state.
QWidget *container(const Dress &dress, const QString &text, QWidget *parent, bool disabled = false)
{
    auto *box = new QWidget(parent);
    dress(box);
    auto *layout = new QHBoxLayout(box);
    layout->addWidget(caption(text + (disabled ? u"  (disabled)"_s : QString()), box));
    box->setMinimumHeight(34);
    box->setEnabled(!disabled);
    return box;
}

// The bars, the containers in both states, the busy indicator at four phases, the row decorators.
QWidget *othersSection(int density)
{
    auto *section = new QWidget;
    auto *v = new QVBoxLayout(section);
    v->setSpacing(4);

    v->addWidget(caption(u"WhiteButtonBarSkin: up, down, selected, disabled"_s, section));
    auto *bar = new QWidget(section);
    // The skin also gives the bar its layout, which the loop below uses. Without this line
    // bar->layout() would be null there.
    new WhiteButtonBarSkin(bar, density);
    const QStringList tabs{u"Disc"_s, u"Instant"_s, u"Saved"_s, u"Off"_s};
    for (int i = 0; i < tabs.size(); ++i) {
        auto *b = new QPushButton(tabs[i], bar);
        b->setMinimumHeight(34);
        // Must come before setChecked(), which does nothing on a button that is not checkable.
        b->setCheckable(true);
        b->setChecked(i == 2);
        // The index picks the state, in the order of the caption: 0 up, 1 down, 2 selected, 3
        // disabled.
        b->setDown(i == 1);
        b->setEnabled(i != 3);
        bar->layout()->addWidget(b);
    }
    v->addWidget(bar);

    v->addWidget(caption(u"RedActionBarSkin"_s, section));
    auto *action = new QWidget(section);
    new RedActionBarSkin(action);
    auto *actionRow = new QHBoxLayout(action);
    auto *title = new QLabel(u"Disc Queue"_s, action);
    title->setStyleSheet(u"color: white; font-size: 16px; font-weight: bold;"_s);
    actionRow->addWidget(title);
    action->setMinimumHeight(44);
    v->addWidget(action);

    const std::pair<QString, Dress> containers[] = {
        {u"ErrorContainerSkin"_s, [](QWidget *w) { new ErrorContainerSkin(w); }},
        {u"MenuSkin"_s, [](QWidget *w) { new MenuSkin(w); }},
        {u"SubViewMenuSkin"_s, [](QWidget *w) { new SubViewMenuSkin(w); }},
        {u"LoadingBarSkin"_s, [](QWidget *w) { new LoadingBarSkin(w); }},
    };
    // Without a parent until addLayout() below hands it to the section.
    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    int row = 0;
    for (const auto &[name, dress] : containers) {
        // The enabled box goes on the left and the disabled one on the right of the same row.
        grid->addWidget(container(dress, name, section), row, 0);
        grid->addWidget(container(dress, name, section, true), row, 1);
        ++row;
    }
    // At least 300 wide: a row of its own for each state.
    const Dress popup = [](QWidget *w) { new OptionsPopupSkin(w); };
    // The four containers have used rows 0 to 3, so these two take 4 and 5, each across both
    // columns.
    grid->addWidget(container(popup, u"OptionsPopupSkin"_s, section), row++, 0, 1, 2);
    grid->addWidget(container(popup, u"OptionsPopupSkin"_s, section, true), row++, 0, 1, 2);
    v->addLayout(grid);

    v->addWidget(caption(u"BusyIndicatorBarSkin, NLoader at phases 0, 3, 6, 9; disabled bar"_s, section));
    for (bool disabled : {false, true}) {
        auto *busy = new QWidget(section);
        new BusyIndicatorBarSkin(busy);
        auto *h = new QHBoxLayout(busy);
        for (int phase : {0, 3, 6, 9}) {
            auto *loader = new NLoader(density, busy);
            // Leaves the wanted phase on the loader. setPhases() turns it into that many timer
            // ticks once the page is shown.
            loader->setProperty("phase", phase);
            // Fixed at its preferred size so that the row's layout cannot stretch it.
            loader->setFixedSize(loader->sizeHint());
            h->addWidget(loader);
        }
        h->addStretch();
        busy->setEnabled(!disabled);
        v->addWidget(busy);
    }

    v->addWidget(caption(u"Row decorators: QueuePositionIcon, Chevron2"_s, section));
    // The two decorators are drawn with a painter and are not widgets, so this small widget gives
    // them a row to be drawn on, as a list would.
    struct Row : QWidget {
        int density;
        explicit Row(int d, QWidget *parent) : QWidget(parent), density(d) { setMinimumHeight(56); }
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillRect(rect(), QColor(0xf4, 0xf4, 0xf6));
            const QSize handle = QueuePositionIcon::size(density), chevron = Chevron2::size(density);
            // Centred in the height. In a row of 56 the 26 high handle starts at 15, and the 39
            // high one at 8.5; dividing by 2.0 keeps that half.
            QueuePositionIcon::paint(p, QRectF(QPointF(10, (height() - handle.height()) / 2.0), handle));
            p.setPen(QColor(0x1c, 0x1c, 0x1f));
            // The margins leave room for the decorators at the largest density. The handle then
            // ends at 10 + 18 = 28, before the text at 40, and the chevron begins 40 + 10 = 50
            // from the right edge, just where the text's area stops.
            p.drawText(rect().adjusted(40, 0, -50, 0), Qt::AlignVCenter, QStringLiteral("1  A Title In The Queue"));
            Chevron2::paint(p, QRectF(QPointF(width() - chevron.width() - 10, (height() - chevron.height()) / 2.0),
                                      chevron));
        }
    };
    v->addWidget(new Row(density, section));
    v->addStretch();
    return section;
}

// Brings each loader to its phase without waiting for real time. It returns void because the
// ASSERT macros need that, and a failed one leaves only this function.
void setPhases(QWidget &window)
{
    QCoreApplication::processEvents();
    for (NLoader *loader : window.findChildren<NLoader *>()) {
        auto *timer = loader->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
        // A disabled bar still shows its indicator running.
        ASSERT_NE(timer, nullptr);
        // Sets off the timer's signal by hand, so phase 6 gets six ticks and phase 0 none. The
        // callers save straight afterwards without running the event loop, so no real tick comes
        // in between.
        for (int i = 0; i < loader->property("phase").toInt(); ++i)
            QMetaObject::invokeMethod(timer, "timeout");
    }
}

void save(QWidget &window, const QString &name)
{
    const QString folder = QStringLiteral(VANDRY_BINARY_DIR "/screenshots/theme");
    // Also succeeds when the folder is already there.
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name + u".png"_s;
    const QImage image = window.grab().toImage();
    ASSERT_TRUE(image.save(path)) << path.toStdString();
    // Not a blank page.
    QSet<QRgb> colours;
    // Looks at every fourth pixel in both directions, which is enough here and much quicker: 24000
    // of the 384000 pixels on a phone page. Text edges and gradients give many shades, while an
    // empty page has only a few.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 50) << path.toStdString();
}

QWidget *page(QSize size)
{
    auto *window = new QWidget;
    window->setObjectName(u"themePanel"_s);
    // The selector names this one window, so the grey does not spread to the widgets inside it.
    // The caller owns the returned window.
    window->setStyleSheet(Theme::styleSheet() + u"\nQWidget#themePanel { background: #56565e; }"_s);
    window->setFixedSize(size);
    return window;
}

} // namespace

TEST(ThemeScreenshots, PhoneAndTabletAtEachDensity)
{
    // Five pictures for each density: the loading screen on both devices, two phone pages and one
    // tablet page, 15 in all.
    for (int density : {160, 240, 320}) {
        SCOPED_TRACE(density);
        // The phone is too small for everything at once: faces on one page, the rest on another.
        // The loading skin covers a whole screen, so it has a page of its own on both devices.
        for (QSize size : {QSize(480, 800), QSize(1280, 800)}) {
            auto screen = std::make_unique<QWidget>();
            screen->setStyleSheet(Theme::styleSheet());
            screen->setFixedSize(size);
            new LoadingSkin(screen.get(), density);
            screen->show();
            // The width decides the device name: 480 is below 1000 and gives for example
            // phone-160-loading, while 1280 gives the tablet.
            save(*screen, u"%1-%2-loading"_s.arg(size.width() < 1000 ? u"phone"_s : u"tablet"_s).arg(density));
        }
        {
            std::unique_ptr<QWidget> faces(page({480, 800}));
            (new QVBoxLayout(faces.get()))->addWidget(facesSection());
            // Takes up the spare height, so the faces stay together at the top.
            faces->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
            faces->show();
            // facesSection() adds no loaders of its own, so here the call serves to handle the
            // events that follow show().
            setPhases(*faces);
            save(*faces, u"phone-%1-faces"_s.arg(density));

            std::unique_ptr<QWidget> others(page({480, 800}));
            (new QVBoxLayout(others.get()))->addWidget(othersSection(density));
            others->show();
            setPhases(*others);
            save(*others, u"phone-%1-bars"_s.arg(density));
        }
        std::unique_ptr<QWidget> tablet(page({1280, 800}));
        auto *row = new QHBoxLayout(tablet.get());
        auto *left = new QVBoxLayout;
        left->addWidget(facesSection());
        left->addStretch();
        // Both halves have stretch 1 and so share the tablet's width evenly as far as their
        // contents allow.
        row->addLayout(left, 1);
        row->addWidget(othersSection(density), 1);
        tablet->show();
        setPhases(*tablet);
        save(*tablet, u"tablet-%1-skins"_s.arg(density));
    }
}
