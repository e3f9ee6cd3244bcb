/*
 * Builds the sign-in screen once, in its constructor: an alert at the top, a status line and a
 * retry button that starts hidden. No signal is connected here, so the controls do nothing until
 * other code wires them through the public pointers.
 */
#include "views/LoginView.h"

#include "views/components/ErrorAlert.h"
#include "views/skins/WhiteButtonSkin.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

LoginView::LoginView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ScreenView(environment, data, parent),
      errorContainer(new ErrorAlert(environment.urlOpener, environment.configuration, content())),
      statusLabel(new QLabel(u"Signing in..."_s, content())),
      signInAgainButton(new QPushButton(u"Sign in again"_s, content()))
{
    setTitle(u"Authenticate"_s);
    setActionBarVisible(true);

    statusLabel->setObjectName(u"statusLabel"_s);
    // Text set later is shown literally, markup characters included, instead of being read as rich
    // text.
    statusLabel->setTextFormat(Qt::PlainText);
    statusLabel->setAlignment(Qt::AlignCenter);

    signInAgainButton->setObjectName(u"signInAgainButton"_s);
    signInAgainButton->setMinimumHeight(40);
    // The skin draws the label in the theme's bold face, wider than the plain one the size hint measures.
    signInAgainButton->setMinimumWidth(180);
    new WhiteButtonSkin(signInAgainButton);
    signInAgainButton->hide();

    auto *column = new QVBoxLayout(content());
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(12);
    column->addWidget(errorContainer);
    column->addStretch(1);
    column->addWidget(statusLabel);
    column->addWidget(signInAgainButton, 0, Qt::AlignHCenter);
    // Stretch 1 above against 2 here puts the text a third of the way down the spare height: of
    // 300 spare pixels, 100 go above and 200 below.
    column->addStretch(2);
}
