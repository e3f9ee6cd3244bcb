/*
 * Shows one fault's message and composes an e-mail report about it. addError() stores the fault
 * and its text, without which the e-mail button does nothing; sendReport() then puts a redacted
 * body into a mailto address and passes it to the opener. The close button only dispatches an
 * event, so hiding the alert is left to whoever listens.
 */
#include "views/components/ErrorAlert.h"

#include "events/CloseAlertEvent.h"
#include "platform/Configuration.h"
#include "platform/Log.h"
#include "platform/Redactor.h"
#include "platform/UrlOpener.h"
#include "utils/TransformUtil.h"
#include "views/skins/CloseButtonSkin.h"
#include "views/skins/EmailButtonSkin.h"
#include "views/skins/ErrorContainerSkin.h"
#include "webapis/oauth/URLEncoding.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Opens with the fault's detail, or its string when there is no detail, and ends with the whole
// fault. Redaction runs last, over the joined text, so it covers each of these parts.
QString reportBody(const ServiceFault &fault)
{
    const QString found = fault.faultDetail().isEmpty() ? fault.faultString() : fault.faultDetail();
    const QString body = u"Found this error: "_s + found + u".\n\n"_s + u"My Device is a: \n\n"_s
        + u"The following details may include your user id. These details will never include your login "
          "username/password or anything else that will allow access to your account. By sending this you are "
          "volunteering this information for the purposes of debugging your error.\n\n"_s
        + u"Details: "_s + fault.toString();
    return Redactor::redact(body);
}

// toDisplayString() leaves out a password held in the address, which matters because this text
// appears on screen.
QString openFailureText(const QUrl &address)
{
    return u"The address could not be opened; this desktop has nothing set up to open it: "_s
        + address.toDisplayString();
}

} // namespace

ErrorAlert::ErrorAlert(UrlOpener &urlOpener, const Configuration &configuration, QWidget *parent)
    : QWidget(parent), _urlOpener(urlOpener), _supportAddress(configuration.value(Configuration::SupportEmail)),
      _errorLabel(new QLabel(this)), _emailButton(new QPushButton(this)), _closeButton(new QPushButton(this))
{
    setObjectName(u"errorContainer"_s);
    new ErrorContainerSkin(this);
    // With Maximum, the size hint is the upper limit for the height, so spare room in the screen's
    // layout does not stretch the alert.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    _errorLabel->setObjectName(u"errorLabel"_s);
    // Messages can quote outside text; markup in it is shown as typed rather than rendered.
    _errorLabel->setTextFormat(Qt::PlainText);
    _errorLabel->setWordWrap(true);
    _errorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _errorLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    _emailButton->setObjectName(u"emailButton"_s);
    _emailButton->setToolTip(u"E-mail a report of this error"_s);
    new EmailButtonSkin(_emailButton);
    _closeButton->setObjectName(u"closeButton"_s);
    _closeButton->setToolTip(u"Close"_s);
    new CloseButtonSkin(_closeButton);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(_errorLabel, 1);
    layout->addWidget(_emailButton, 0, Qt::AlignTop);
    layout->addWidget(_closeButton, 0, Qt::AlignTop);

    connect(_emailButton, &QPushButton::clicked, this, &ErrorAlert::sendReport);
    connect(_closeButton, &QPushButton::clicked, this,
            [this] { dispatchEvent(CloseAlertEvent(CloseAlertEvent::CLOSE)); });
    // An explicit hide() is needed: Qt shows a child together with its parent unless it was hidden
    // by a call.
    hide();
}

void ErrorAlert::addError(const ServiceFault &fault, const QString &message)
{
    _fault = fault;
    // A caller's own sentence may quote the request as well.
    _message = message.trimmed().isEmpty() ? TransformUtil::transformErrorDetailToError(fault)
                                           : Redactor::redact(message);
    _errorLabel->setText(_message);
}

void ErrorAlert::showOpenFailure(const QUrl &address)
{
    // Going through addError() makes this failure the current fault, so the e-mail button can
    // report it too.
    addError(ServiceFault(u"openError"_s, u"The address could not be opened"_s), openFailureText(address));
    show();
}

QString ErrorAlert::message() const
{
    // Read from the label, so after a failed report it includes the added line, unlike _message.
    return _errorLabel->text();
}

void ErrorAlert::sendReport()
{
    if (!_fault)
        return;
    // The configuration refuses such an address; one handed in by other means is refused here.
    if (!Configuration::isPlainEmailAddress(_supportAddress)) {
        qCWarning(lcUi) << "The support address is not a plain e-mail address; no report composed";
        return;
    }
    // The body is encoded before it is joined on, since a raw & or # would end the field early.
    // fromEncoded() takes the whole text as already encoded, so the %20 in the subject stands for
    // a space.
    const QByteArray address = "mailto:" + _supportAddress.toUtf8() + "?subject=Vandry%20Error&body="
        + URLEncoding::encode(reportBody(*_fault)).toUtf8();
    if (_urlOpener.open(QUrl::fromEncoded(address, QUrl::StrictMode), {u"mailto"_s}))
        return;
    // The failure stays described, so the report can be tried again; the body is too long to show.
    qCWarning(lcUi) << "No e-mail composer took the error report";
    // Built from _message, not from the label's present text, so a second failed try replaces the
    // added line instead of adding another.
    _errorLabel->setText(_message + u"\n\n"_s
                         + openFailureText(QUrl(u"mailto:"_s + _supportAddress, QUrl::StrictMode)));
}

// The sheet colours the container, and style sheet colours do not pass on to children.
void ErrorAlert::followPalette()
{
    // The label draws its text in WindowText, while the colour wanted is the alert's ButtonText.
    // Setting the label's palette sends PaletteChange to the label, not to the alert, so event()
    // is not entered again.
    QPalette palette = _errorLabel->palette();
    palette.setColor(QPalette::WindowText, this->palette().color(QPalette::ButtonText));
    _errorLabel->setPalette(palette);
}

bool ErrorAlert::event(QEvent *event)
{
    // The base class must go first: QWidget has the style polish the widget while handling Polish,
    // and followPalette() needs the palette as it stands afterwards.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::PaletteChange)
        followPalette();
    return handled;
}
