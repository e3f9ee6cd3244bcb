/*
 * Builds a static page: logo and text side by side, four link buttons in a grid below, and an
 * error box above them. The constructor does all the work, and no signal is connected and no
 * credits text set in it. Other code reaches the controls through the public pointers, which are
 * const and so keep naming the same widgets for the life of the view.
 */
#include "views/CreditsView.h"

#include "views/components/ErrorAlert.h"
#include "views/skins/DarkMenuButtonSkin.h"
#include "views/skins/Theme.h"
#include "views/skins/WhiteButtonSkin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CreditsView::CreditsView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ScreenView(environment, data, parent),
      homeButton(new QPushButton(u"Home"_s, this)),
      logo(new QLabel(content())),
      textLabel(new QLabel(content())),
      blogButton(new QPushButton(u"Blog"_s, content())),
      releaseNotesButton(new QPushButton(u"Release notes"_s, content())),
      apiButton(new QPushButton(u"API client library"_s, content())),
      tarnwickButton(new QPushButton(u"Tarnwick Labs"_s, content())),
      errorContainer(new ErrorAlert(environment.urlOpener, environment.configuration, content()))
{
    setTitle(u"Credits"_s);
    setActionBarVisible(true);

    homeButton->setObjectName(u"homeButton"_s);
    new DarkMenuButtonSkin(homeButton);
    // The home button belongs to the navigation bar, not to content(), so it stays outside the
    // page's own column.
    navigationContent()->addWidget(homeButton);

    logo->setObjectName(u"logo"_s);
    logo->setPixmap(Theme::densityPixmap(Theme::picturePath(u"icons/n"_s), environment.applicationDPI(),
                                         devicePixelRatioF()));

    textLabel->setObjectName(u"textLabel"_s);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setWordWrap(true);
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *links = new QGridLayout;
    links->setSpacing(10);
    const QList<QPushButton *> buttons{blogButton, releaseNotesButton, apiButton, tarnwickButton};
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        buttons[i]->setMinimumHeight(44);
        new WhiteButtonSkin(buttons[i]);
        // Fills two columns row by row: index 0 goes to row 0, column 0; index 1 to row 0, column
        // 1; index 2 to row 1, column 0; index 3 to row 1, column 1.
        links->addWidget(buttons[i], int(i / 2), int(i % 2));
    }
    blogButton->setObjectName(u"blogButton"_s);
    releaseNotesButton->setObjectName(u"releaseNotesButton"_s);
    apiButton->setObjectName(u"apiButton"_s);
    tarnwickButton->setObjectName(u"tarnwickButton"_s);
    errorContainer->setObjectName(u"errorContainer"_s);

    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(logo, 0, Qt::AlignTop);
    top->addWidget(textLabel, 1);

    auto *column = new QVBoxLayout(content());
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(errorContainer);
    column->addLayout(top);
    column->addLayout(links);
    // The stretch takes the spare height, which keeps everything above it at the top.
    column->addStretch(1);
}
