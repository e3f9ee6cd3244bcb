/*
 * Builds a screen as an action bar over a stretching content area and keeps its view state in step
 * with the device's orientation. Showing the screen puts an event filter on the enclosing window
 * and works out the state; later resizes of that window work it out again. Both paths end in
 * setCurrentState(), which drops repeats.
 */
#include "views/bases/ScreenView.h"

#include "platform/Device.h"
#include "views/skins/RedActionBarSkin.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ScreenView::ScreenView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : QWidget(parent),
      _environment(environment),
      _data(data),
      _actionBar(new QWidget(this)),
      _navigationContent(new QHBoxLayout),
      _titleLabel(new QLabel(_actionBar)),
      _actionContent(new QHBoxLayout),
      _content(new QWidget(this))
{
    _actionBar->setObjectName(QStringLiteral("actionBar"));
    // The theme gives every screen the application's dark face.
    _content->setObjectName(QStringLiteral("screenContent"));
    _content->setAttribute(Qt::WA_StyledBackground);
    new RedActionBarSkin(_actionBar);
    _titleLabel->setObjectName(QStringLiteral("actionBarTitle"));
    // Titles can come from the network (a genre, a person).
    _titleLabel->setTextFormat(Qt::PlainText);

    // The navigation and action layouts were made without a parent; addLayout() hands them to the
    // bar's layout, which owns them from then on.
    auto *bar = new QHBoxLayout(_actionBar);
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addLayout(_navigationContent);
    bar->addWidget(_titleLabel, 1);
    bar->addLayout(_actionContent);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_actionBar);
    column->addWidget(_content, 1);
}

ScreenView::~ScreenView() = default;

QString ScreenView::title() const
{
    return _titleLabel->text();
}

void ScreenView::setTitle(const QString &title)
{
    _titleLabel->setText(title);
}

bool ScreenView::isActionBarVisible() const
{
    // isHidden() reads the bar's own flag; isVisible() would also be false whenever the screen
    // itself is not showing.
    return !_actionBar->isHidden();
}

void ScreenView::setActionBarVisible(bool visible)
{
    _actionBar->setVisible(visible);
}

void ScreenView::setCurrentState(const QString &state)
{
    if (state == _currentState)
        return;
    // Stored before applyState() runs, so an override sees the new value in currentState(), and a
    // nested call with the same state stops at the test above.
    _currentState = state;
    applyState(state);
    Q_EMIT currentStateChanged(state);
}

QString ScreenView::getCurrentViewState() const
{
    return _environment.device.orientation() == Device::Orientation::Portrait ? PORTRAIT : LANDSCAPE;
}

void ScreenView::applyState(const QString &)
{
}

void ScreenView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followWindow();
    setCurrentState(getCurrentViewState());
}

bool ScreenView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _watchedWindow && event->type() == QEvent::Resize)
        setCurrentState(getCurrentViewState());
    return QWidget::eventFilter(watched, event);
}

void ScreenView::followWindow()
{
    QWidget *now = window();
    // A screen that is its own window is not watched.
    if (now == this || now == _watchedWindow)
        return;
    // The screen has moved to another window: resizes of the old one must no longer reach it. The
    // QPointer is null if that window is already gone.
    if (_watchedWindow)
        _watchedWindow->removeEventFilter(this);
    _watchedWindow = now;
    _watchedWindow->installEventFilter(this);
}
