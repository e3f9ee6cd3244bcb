/*
 * Checks what the error alert shows, what it announces when closed and which e-mail report it
 * builds. The tests put the alert in a small window and click its real buttons; a recording opener
 * catches the addresses that would otherwise go to the desktop. Reports are compared in encoded
 * form, so a change in escaping counts as a failure too. The alert never shows or hides itself
 * here: the test, standing in for the screen, calls show().
 */
#include "events/CloseAlertEvent.h"
#include "platform/Configuration.h"
#include "platform/Redactor.h"
#include "support/RecordingUrlOpener.h"
#include "utils/TransformUtil.h"
#include "views/components/ErrorAlert.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Written already percent-encoded, because it is compared with the bytes that QUrl::toEncoded()
// returns; "%0A" is a line break.
const QByteArray Disclaimer =
        "The%20following%20details%20may%20include%20your%20user%20id.%20These%20details%20will%20never%20include"
        "%20your%20login%20username%2Fpassword%20or%20anything%20else%20that%20will%20allow%20access%20to%20your"
        "%20account.%20By%20sending%20this%20you%20are%20volunteering%20this%20information%20for%20the%20purposes"
        "%20of%20debugging%20your%20error.%0A%0A";

// A screen with its alert and one other control.
struct Screen
{
    // Members are built in the order they are declared, not in the order written here. opener and
    // window must stay declared before alert, whose constructor receives both.
    explicit Screen(const QString &supportAddress = u"support@vandry.invalid"_s)
        : alert(new ErrorAlert(opener, Configuration::fromValues({{Configuration::SupportEmail, supportAddress}}),
                               &window))
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(alert);
        layout->addWidget(field);
        window.resize(480, 300);
        window.show();
    }

    // Returns the address opened by one click on the e-mail button. The list is cleared first so
    // that only this click counts, and no address and more than one both give an empty result.
    QByteArray reportFor(const ServiceFault &fault, const QString &message = {})
    {
        alert->addError(fault, message);
        alert->show();
        opener.opened.clear();
        QTest::mouseClick(alert->emailButton(), Qt::LeftButton);
        return opener.opened.size() == 1 ? opener.opened.first().toEncoded() : QByteArray();
    }

    RecordingUrlOpener opener;
    QWidget window;
    // Owned by window, as field is. Since window is declared after opener it is destroyed first,
    // so the alert goes while its opener still exists.
    ErrorAlert *alert;
    QLineEdit *field = new QLineEdit(u"kept"_s, &window);
};

} // namespace

// The click matters here: the button is there once the alert is shown, but with no fault there is
// nothing to report and no address may be opened.
TEST(ErrorAlert, StartsHiddenAndEmptyAndReportsNothingWithoutAFault)
{
    Screen screen;
    EXPECT_FALSE(screen.alert->isVisible());
    EXPECT_TRUE(screen.alert->message().isEmpty());
    EXPECT_FALSE(screen.alert->fault());
    screen.alert->show();
    QTest::mouseClick(screen.alert->emailButton(), Qt::LeftButton);
    EXPECT_TRUE(screen.opener.opened.isEmpty());
}

// Plain text format means that tags in a message appear as typed instead of being rendered. The
// second addError() must replace both the message and the fault, not add to them.
TEST(ErrorAlert, ShowsTheLatestMessageAsPlainTextWithoutShowingItself)
{
    Screen screen;
    screen.alert->addError(ServiceFault(u"500"_s, u"Server Error"_s, u"Internal error"_s), u"<b>first</b>"_s);
    EXPECT_FALSE(screen.alert->isVisible()) << "the screen shows it";
    EXPECT_EQ(screen.alert->errorLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(screen.alert->message(), u"<b>first</b>"_s);

    screen.alert->addError(ServiceFault(u"404"_s, u"Not Found"_s, u"Title currently at home"_s), u"second"_s);
    EXPECT_EQ(screen.alert->message(), u"second"_s);
    EXPECT_EQ(screen.alert->fault()->faultDetail(), u"Title currently at home"_s);
}

TEST(ErrorAlert, AnEmptyMessageShowsTheFaultsOwnSentence)
{
    Screen screen;
    struct Case
    {
        ServiceFault fault;
        QString message;
    };
    // The cases run down the order of choice: a detail is put through TransformUtil, without one
    // the fault's string is shown, and with neither the general sentence. The first expectation is
    // computed with the same function, so the test pins the rule and not the wording.
    const Case cases[] = {
        {ServiceFault(u"500"_s, u"Server Error"_s, u"Internal error"_s),
         TransformUtil::transformErrorDetailToError(ServiceFault(u"500"_s, u"Server Error"_s, u"Internal error"_s))},
        {ServiceFault(u"0"_s, u"Connection refused"_s), u"Connection refused"_s},
        {ServiceFault(QString(), QString()), TransformUtil::GENERAL_ERROR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault.toString().toStdString());
        screen.alert->addError(c.fault, QString());
        EXPECT_EQ(screen.alert->message(), c.message);
        EXPECT_FALSE(screen.alert->message().isEmpty());
    }
}

TEST(ErrorAlert, CloseIsAnnouncedOnTheAlertWhichStaysShown)
{
    Screen screen;
    screen.alert->addError(ServiceFault(u"500"_s, u"Server Error"_s, u"Internal error"_s), u"failed"_s);
    screen.alert->show();
    // Serves twice: its address is the listener's key and its value counts the events, so a
    // doubled announcement would show up as 2.
    int closes = 0;
    std::unique_ptr<Event> received;
    screen.alert->addEventListener(CloseAlertEvent::CLOSE, &closes, [&](const Event &event) {
        ++closes;
        // The event is only lent for the duration of the call, so a clone is kept for the checks
        // below.
        received = event.clone();
    });
    QTest::mouseClick(screen.alert->closeButton(), Qt::LeftButton);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(screen.alert->isVisible()) << "the screen hides it";
    // The click must not disturb the other control on the screen.
    EXPECT_EQ(screen.field->text(), u"kept"_s);

    // The cast succeeds only if clone() builds a CloseAlertEvent; a copy made as the base class
    // would give null.
    const auto *copy = dynamic_cast<const CloseAlertEvent *>(received.get());
    ASSERT_NE(copy, nullptr) << "the copy keeps its class";
    EXPECT_EQ(copy->type(), u"close"_s);
    EXPECT_FALSE(copy->bubbles());
    EXPECT_FALSE(copy->cancelable());
    // The event received above has both flags off, so a clone() that lost them would go unnoticed
    // there. This one has both on.
    const std::unique_ptr<Event> flagged = CloseAlertEvent(CloseAlertEvent::CLOSE, true, true).clone();
    EXPECT_TRUE(static_cast<const CloseAlertEvent &>(*flagged).bubbles());
    EXPECT_TRUE(static_cast<const CloseAlertEvent &>(*flagged).cancelable());
}

// The raw detail goes into the report although the alert shows the apology.
TEST(ErrorAlert, ReportIsOneExactMailtoAddress)
{
    Screen screen;
    const QByteArray report = screen.reportFor(ServiceFault(u"500"_s, u"Server Error"_s, u"Internal error"_s));
    // Compares the whole address, so an added, lost or reordered field fails. The fault was built
    // from three texts only, which is why the message reads "null" and the HTTP status 0.
    EXPECT_EQ(report,
              "mailto:support@vandry.invalid?subject=Vandry%20Error&body="
              "Found%20this%20error%3A%20Internal%20error.%0A%0A"
              "My%20Device%20is%20a%3A%20%0A%0A"
                      + Disclaimer
                      + "Details%3A%20Code%3A%20500%0AString%3A%20Server%20Error%0ADetail%3A%20Internal%20error%0A"
                        "Message%3A%20null%0AHttp%20Status%3A%200%0A");
    EXPECT_NE(screen.alert->message(), u"Internal error"_s);
    EXPECT_TRUE(screen.alert->isVisible()) << "the alert stays shown";
}

// The second fault has no detail, so the sentence "Found this error" must use its string. That
// "Internal" is missing shows that nothing of the first fault is left in the report.
TEST(ErrorAlert, ReportDescribesTheLatestFaultAndFallsBackOnItsString)
{
    Screen screen;
    screen.alert->addError(ServiceFault(u"500"_s, u"Server Error"_s, u"Internal error"_s), u"first"_s);
    const QByteArray second = screen.reportFor(ServiceFault(u"412"_s, u"Precondition Failed"_s), u"second"_s);
    EXPECT_TRUE(second.contains("body=Found%20this%20error%3A%20Precondition%20Failed.%0A%0A"));
    EXPECT_TRUE(second.contains("Code%3A%20412%0A"));
    EXPECT_FALSE(second.contains("Internal")) << second.toStdString();
}

TEST(ErrorAlert, NoSecretReachesTheAlertOrTheReport)
{
    // This value stands in the fault's text without a parameter name to mark it, so it has to be
    // registered. The other values are found in the signed address.
    Redactor::addSecret(u"tsecret-5521"_s);
    const QString signedUrl = u"http://127.0.0.1:8765/api/users/u1/queues/disc?oauth_consumer_key=ckey-3301"
                              "&oauth_nonce=n1&oauth_signature=sig%2Babc&oauth_token=tok-8812"_s;
    const ServiceFault fault(u"401"_s, u"Unauthorized"_s, u"Rejected "_s + signedUrl,
                             u"tsecret-5521 was refused for "_s + signedUrl, 401);
    Screen screen;
    const QByteArray report = screen.reportFor(fault, u"Could not reach "_s + signedUrl);
    ASSERT_FALSE(report.isEmpty());
    const QString shown = screen.alert->message();
    // The signature is searched for in two forms: encoding the report turns the "%" of "sig%2Babc"
    // into "%25", so a leak in the e-mail would read "sig%252Babc".
    for (const QByteArray secret : {"ckey-3301", "sig%2Babc", "sig%252Babc", "tok-8812", "tsecret-5521"}) {
        EXPECT_FALSE(report.contains(secret)) << secret.constData();
        EXPECT_FALSE(shown.contains(QString::fromLatin1(secret))) << secret.constData();
    }
    EXPECT_TRUE(report.contains("oauth_nonce%3Dn1")) << "the rest of the address stays readable";
    // With no message given, the text comes from the fault itself, a different route to the label
    // that must hide the token too.
    screen.alert->addError(fault, QString());
    EXPECT_FALSE(screen.alert->message().contains(u"tok-8812"_s));
}

// The address comes from the configuration; one that could add recipients or headers is refused.
// No e-mail program on the desktop: the alert says so beside the failure, which stays reportable.
TEST(ErrorAlert, AReportTheDesktopCannotOpenIsNamedInTheAlert)
{
    Screen screen;
    // The opener still records the address when it refuses, which is how reportFor() can return
    // it.
    screen.opener.refuse = true;
    const ServiceFault fault(u"500"_s, u"Server Error"_s, u"Internal error"_s);
    const QByteArray first = screen.reportFor(fault, u"The lists could not be loaded."_s);
    ASSERT_FALSE(first.isEmpty());
    // The notice follows the original message after a blank line and names the address without its
    // subject and body.
    EXPECT_EQ(screen.alert->message(), u"The lists could not be loaded.\n\nThe address could not be opened; this desktop "
                                       "has nothing set up to open it: mailto:support@vandry.invalid"_s);
    screen.opener.opened.clear();
    // Clicks directly, because reportFor() would call addError() again and so reset the message.
    // The same address must come out, which shows that the notice has not become part of the
    // report, and the notice must still appear just once.
    QTest::mouseClick(screen.alert->emailButton(), Qt::LeftButton);
    EXPECT_EQ(screen.opener.opened, QList<QUrl>{QUrl::fromEncoded(first)}) << "the same report, once more";
    EXPECT_EQ(screen.alert->message().count(u"could not be opened"_s), 1);
}

TEST(ErrorAlert, ReportGoesOnlyToAPlainConfiguredAddress)
{
    const ServiceFault fault(u"500"_s, u"Server Error"_s, u"Internal error"_s);
    // An ordinary address must work first; otherwise the empty reports below could have some other
    // cause than the address.
    Screen configured(u"help@example.org"_s);
    EXPECT_TRUE(configured.reportFor(fault).startsWith("mailto:help@example.org?subject=Vandry%20Error&body=Found"));
    // A "?" or "&" could start further mail fields such as a copy recipient, an empty address
    // names nobody, and the last is a web address. Each must leave the click without effect.
    for (const QString &address : {u"help@example.org?cc=other@example.org"_s, u"a@b.org&body=x"_s, QString(),
                                   u"http://example.org"_s}) {
        SCOPED_TRACE(address.toStdString());
        Screen screen(address);
        EXPECT_TRUE(screen.reportFor(fault).isEmpty());
    }
}
