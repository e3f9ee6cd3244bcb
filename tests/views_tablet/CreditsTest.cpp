/*
 * Drives the credits screen with real clicks in a tablet-sized window and checks what comes out of
 * it. Each test calls open(), which builds a new application context and starts recording moves
 * and page names, and then push(), which puts the screen up and confirms its mediator is attached.
 * Addresses are not opened for real: screens->urlOpener collects them in a list, or turns them
 * down when its refuse flag is set. Moves to other screens arrive over the event bus in the
 * inherited moves list.
 */
#include "views/CreditsView.h"

#include "TabletScreens.h"
#include "support/ErrorAlertChecks.h"

#include "events/SystemErrorEvent.h"
#include "platform/HardwareKeys.h"
#include "utils/ViewUtil.h"
#include "views/components/ErrorAlert.h"
#include "views/mediators/CreditsMediator.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class CreditsTest : public TabletScreens
{
protected:
    // Needs open() first, since that creates screens. A failed ASSERT here returns from push()
    // alone, so the calling test would carry on with a null credits.
    void push()
    {
        credits = screens->push<CreditsView>();
        ASSERT_NE(credits, nullptr);
        ASSERT_NE(mediatorOf<CreditsMediator>(credits.data()), nullptr);
    }

    // Turns null when the screen is destroyed, so a stale view is never dereferenced unnoticed.
    QPointer<CreditsView> credits;
};

TEST_F(CreditsTest, TextNamesTheToolsTheApiTheMakersThenInvitesQuestions)
{
    open(Landscape);
    push();
    EXPECT_EQ(pages, QStringList{ViewUtil::CREDITS_VIEW});
    EXPECT_EQ(credits->title(), u"Credits"_s);
    EXPECT_EQ(credits->textLabel->textFormat(), Qt::PlainText);
    const QString text = credits->textLabel->text();
    // Starting at -1 makes the first search begin at index 0. Each later part must lie beyond the
    // one before it; a missing part gives -1, which fails the comparison.
    qsizetype at = -1;
    for (const QString &part : {u"toolkit"_s, u"API client library"_s, u"developed by"_s, u"designed by"_s,
                                u"\n\n"_s, u"blog"_s}) {
        SCOPED_TRACE(part.toStdString());
        const qsizetype next = text.indexOf(part, at + 1);
        EXPECT_GT(next, at);
        at = next;
    }
}

TEST_F(CreditsTest, EachPageButtonOpensItsConfiguredAddressOnly)
{
    open(Landscape);
    push();
    struct Case
    {
        QPushButton *button;
        QString key;
    };
    // The buttons belong to the pushed screen, so this table cannot be built before push().
    const QList<Case> cases{
        {credits->blogButton, Configuration::BlogUrl},
        {credits->releaseNotesButton, Configuration::ReleaseNotesUrl},
        {credits->apiButton, Configuration::ApiProjectUrl},
        {credits->tarnwickButton, Configuration::MakerHomeUrl},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        // Emptied for each case, so that the comparison below sees the addresses of this click
        // alone.
        screens->urlOpener.opened.clear();
        QTest::mouseClick(c.button, Qt::LeftButton);
        const QUrl wanted = configuration.url(c.key);
        ASSERT_TRUE(wanted.isValid() && !wanted.isEmpty());
        EXPECT_EQ(screens->urlOpener.opened, QList<QUrl>{wanted});
        EXPECT_EQ(screens->navigator.activeView(), credits.data()) << "the screen stays";
        EXPECT_FALSE(credits->errorContainer->isVisible());
    }
    EXPECT_TRUE(moves.isEmpty());
}

TEST_F(CreditsTest, AnAddressThatIsNoWebPageIsRefusedWithAMessage)
{
    open(Landscape);
    // Set before push(), so the screen is made with this address already in place. It is a
    // well-formed URL whose scheme is not a web one.
    screens->configuration = Configuration::fromValues({{Configuration::BlogUrl, u"file:///etc/passwd"_s}});
    push();
    QTest::mouseClick(credits->blogButton, Qt::LeftButton);
    EXPECT_TRUE(screens->urlOpener.opened.isEmpty());
    EXPECT_TRUE(credits->errorContainer->isVisible());
    EXPECT_TRUE(credits->errorContainer->message().contains(u"could not be opened"_s));
}

TEST_F(CreditsTest, APageTheDesktopCannotOpenIsNamedAsTheBannersAre)
{
    open(Landscape);
    push();
    // Here the configured address stays as it is and the opener fails, which must give a different
    // message from the refused file address.
    screens->urlOpener.refuse = true;
    QTest::mouseClick(credits->releaseNotesButton, Qt::LeftButton);
    ASSERT_TRUE(credits->errorContainer->isVisible());
    EXPECT_EQ(credits->errorContainer->message(),
              u"The address could not be opened; this desktop has nothing set up to open it: "_s
                      + configuration.url(Configuration::ReleaseNotesUrl).toDisplayString())
            << "the address is fine: the desktop has no browser";
}

TEST_F(CreditsTest, HomeAsksForTheMenuAtTheButtonAndKeysAreLeftToTheApplication)
{
    open(Portrait);
    push();
    QTest::mouseClick(credits->homeButton, Qt::LeftButton);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.first().view, ViewUtil::MAIN_MENU_VIEW);
    EXPECT_FALSE(moves.first().data.isValid());
    EXPECT_EQ(moves.first().related, credits->homeButton);

    // The application's handling moves back or to the search; the screen adds none of its own.
    for (const HardwareKeys::Key key : {HardwareKeys::Key::Back, HardwareKeys::Key::Search})
        EXPECT_FALSE(screens->hardwareKeys.deliver(key, HardwareKeys::Phase::Down));
    // Still the single move from the Home click: neither key added another.
    EXPECT_EQ(moves.size(), 1);
}

TEST_F(CreditsTest, CreditsErrorsShowInTheAlertUntilClosed)
{
    open(Landscape);
    push();
    expectAlertShowsUntilClosed(*credits->errorContainer, screens->bus(), SystemErrorEvent::CREDITS_ERROR,
                                ServiceFault(u"f"_s, u"s"_s), u"Something went wrong"_s);
}

} // namespace
