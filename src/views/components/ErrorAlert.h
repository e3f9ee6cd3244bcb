#pragma once

#include "framework/EventDispatcher.h"
#include "webapis/vo/ServiceFault.h"

#include <QString>
#include <QWidget>

#include <optional>

class Configuration;
class QLabel;
class QPushButton;
class QUrl;
class UrlOpener;

// The error banner of a screen: one message, a close button and an e-mail report of the fault to
// the support address. It starts hidden and empty; the screen's mediator fills it, shows it, and
// hides it again when the alert sends CloseAlertEvent "close" on itself.
class ErrorAlert : public QWidget, public EventDispatcher
{
    Q_OBJECT

public:
    // The opener must outlive the alert; the support address is read from the configuration now.
    ErrorAlert(UrlOpener &urlOpener, const Configuration &configuration, QWidget *parent = nullptr);

    // Replaces what the alert held. An empty message shows the fault's own sentence. Does not
    // show the alert.
    void addError(const ServiceFault &fault, const QString &message);
    // The desktop had nothing to open the address with: says so, shows the address, and shows
    // the alert.
    void showOpenFailure(const QUrl &address);

    const std::optional<ServiceFault> &fault() const { return _fault; }
    QString message() const;

    QLabel *errorLabel() const { return _errorLabel; }
    QPushButton *emailButton() const { return _emailButton; }
    QPushButton *closeButton() const { return _closeButton; }

protected:
    bool event(QEvent *event) override;

private:
    void sendReport();
    void followPalette();

    UrlOpener &_urlOpener;
    QString _supportAddress;
    std::optional<ServiceFault> _fault;
    QString _message; // as added, before a failed report adds its line
    QLabel *_errorLabel;
    QPushButton *_emailButton;
    QPushButton *_closeButton;
};
