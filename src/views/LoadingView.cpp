/*
 * Arranges progress text, two buttons and a scrolling notice around the pictures that LoadingSkin
 * draws in the middle of the screen. Apart from the error alert these parts are in no layout of
 * content(): placeParts() computes their rectangles from the content's size, the pictures' height
 * and the alert. It runs on each show and, through eventFilter(), when the content is resized or
 * the alert appears, disappears or changes size. The same filter copies the skins' text colours to
 * the labels when a palette changes.
 */
#include "views/LoadingView.h"

#include "views/components/ErrorAlert.h"
#include "views/skins/LoadingSkin.h"
#include "views/skins/OptionsPopupSkin.h"
#include "views/skins/Theme.h"
#include "views/skins/WhiteButtonSkin.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace {

constexpr int Margin = 10;
constexpr int NoticeMaxWidth = 560;
constexpr int FadeMs = 400;

// The height of the group that LoadingSkin centres on the screen: each picture followed by a
// quarter of its height of space.
int picturesHeight(int densityClass)
{
    const int set = LoadingSkin::pictureSet(densityClass);
    qreal total = 0;
    for (const QString &name : {u"LoadingLogo"_s, u"LoadingShadow"_s, u"LoadingTitle"_s, u"LoadingLine"_s})
        total += Theme::picture(Theme::picturePath(name, set))->defaultSize().height() * 1.25;
    // Rounded up so the parts below never start inside the pictures. Heights of 100 and 40, for
    // example, would add 125 and 50, 175 in all.
    return qCeil(total);
}

QPushButton *makeButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumSize(140, 40);
    new WhiteButtonSkin(button);
    // Hidden from the start; showing it is up to the code that uses the view.
    button->hide();
    return button;
}

// Style sheet colours do not pass on to children: a label takes the text colour of the skin
// it lies on.
void followText(QLabel *label, const QWidget *host)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, host->palette().color(QPalette::ButtonText));
    label->setPalette(palette);
}

} // namespace

LoadingView::LoadingView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ScreenView(environment, data, parent),
      loadingDetails(new QLabel(content())),
      reloadButton(makeButton(u"Reload"_s, u"reloadButton"_s, content())),
      infoButton(makeButton(u"Information"_s, u"infoButton"_s, content())),
      infoRect(new QFrame(content())),
      infoLabel(new QLabel),
      errorContainer(new ErrorAlert(environment.urlOpener, environment.configuration, content())),
      _progressArea(new QWidget(content())),
      _noticeScroller(new QScrollArea(infoRect)),
      _picturesHeight(picturesHeight(environment.applicationDPI()))
{
    setActionBarVisible(false);
    setProperty("styleName", STYLE_NAME);
    setFocusPolicy(Qt::StrongFocus);
    new LoadingSkin(content(), environment.applicationDPI());

    loadingDetails->setObjectName(u"loadingDetails"_s);
    loadingDetails->setTextFormat(Qt::PlainText);
    loadingDetails->setWordWrap(true);
    loadingDetails->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(reloadButton);
    buttons->addWidget(infoButton);
    buttons->addStretch(1);

    auto *progress = new QVBoxLayout(_progressArea);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(12);
    progress->addWidget(loadingDetails);
    progress->addLayout(buttons);
    progress->addStretch(1);

    infoRect->setObjectName(u"infoRect"_s);
    new OptionsPopupSkin(infoRect);
    infoLabel->setObjectName(u"infoLabel"_s);
    infoLabel->setTextFormat(Qt::PlainText);
    infoLabel->setWordWrap(true);
    infoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    infoLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _noticeScroller->setFrameShape(QFrame::NoFrame);
    _noticeScroller->setWidgetResizable(true);
    _noticeScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Passes ownership of infoLabel, created without a parent, to the scroll area. A notice longer
    // than the rectangle can then be scrolled.
    _noticeScroller->setWidget(infoLabel);
    // The rectangle's fill shows through; setWidget() turned the label's own fill on.
    infoLabel->setAutoFillBackground(false);
    _noticeScroller->viewport()->setAutoFillBackground(false);
    auto *notice = new QVBoxLayout(infoRect);
    notice->setContentsMargins(14, 12, 14, 12);
    notice->addWidget(_noticeScroller);
    infoRect->hide();
    // The label is hidden as well as its rectangle, so both must be shown for the notice to be
    // read.
    infoLabel->hide();

    // Only the alert is laid out; the other parts are placed around the pictures.
    auto *column = new QVBoxLayout(content());
    column->setContentsMargins(Margin, Margin, Margin, Margin);
    column->addWidget(errorContainer);
    column->addStretch(1);
    errorContainer->raise();

    // The filters come last, when every part that placeParts() and followPalettes() touch has been
    // built.
    content()->installEventFilter(this);
    infoRect->installEventFilter(this);
    errorContainer->installEventFilter(this);
}

void LoadingView::showEvent(QShowEvent *event)
{
    ScreenView::showEvent(event);
    placeParts();
    if (_faded)
        return;
    // Set before the animation starts, so the fade runs once per view; later shows only place the
    // parts again.
    _faded = true;
    // The progress area fades in under the pictures; the effect goes once the fade is over.
    auto *effect = new QGraphicsOpacityEffect(_progressArea);
    effect->setOpacity(0);
    _progressArea->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", _progressArea);
    fade->setDuration(FadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // Removing the effect also deletes it, and the text is then painted directly again. The
    // animation deletes itself when it stops.
    connect(fade, &QPropertyAnimation::finished, _progressArea, [this] { _progressArea->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

bool LoadingView::eventFilter(QObject *watched, QEvent *event)
{
    // The notice moves down while the alert is up.
    if ((watched == content() && event->type() == QEvent::Resize)
        || (watched == errorContainer
            && (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::Resize)))
        placeParts();
    // The labels' own palettes are not watched, so setting them in followPalettes() does not lead
    // back here.
    if ((watched == content() || watched == infoRect)
        && (event->type() == QEvent::Polish || event->type() == QEvent::PaletteChange))
        followPalettes();
    return ScreenView::eventFilter(watched, event);
}

// With content of 480 by 800 and pictures 300 high, the centre is 399 and progressTop 559, so the
// progress area is 460 wide and 231 high. Without an alert the notice starts at 20, is 440 wide
// and 529 high, ending 10 above the progress area. An alert whose bottom is at 59 moves its top to
// 69 and leaves 480. On a short screen the heights stop at 0 instead of going negative.
void LoadingView::placeParts()
{
    const QRect area = content()->rect();
    // The progress text and the buttons under the pictures, the notice over them.
    const int progressTop = area.center().y() + _picturesHeight / 2 + Margin;
    _progressArea->setGeometry(Margin, progressTop, area.width() - 2 * Margin,
                               std::max(0, area.height() - progressTop - Margin));
    // isVisibleTo() tells whether the alert would show within the content, so the answer also
    // holds while the screen itself is still hidden.
    const int noticeTop = errorContainer->isVisibleTo(content()) ? errorContainer->geometry().bottom() + Margin
                                                                  : 2 * Margin;
    const int noticeWidth = std::min(area.width() - 4 * Margin, NoticeMaxWidth);
    infoRect->setGeometry((area.width() - noticeWidth) / 2, noticeTop, noticeWidth,
                          std::max(0, progressTop - Margin - noticeTop));
}

// Each label follows the surface it lies on: the progress text the content, the notice text its
// rectangle.
void LoadingView::followPalettes()
{
    followText(loadingDetails, content());
    followText(infoLabel, infoRect);
}
