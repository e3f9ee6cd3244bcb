#pragma once

#include "framework/Command.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

class AuthenticationModel;
class Injector;
class LoaderFactory;
class RequestDataEvent;

// Fetches the failure notice from the maker's web site for the loading screen and hands it to the
// session. The fetch outlives the command: its loader belongs to the session and ends with it.
class GetFailureLoadingCommand : public Command
{
public:
    static inline const QString FAILURE_NOTICE_PATH = QStringLiteral("/vandry/failresponse.xml");
    // Shown when the notice cannot be fetched or read.
    static const QString &builtInNotice();
    // The text of the root's "description" child, empty without one; none when the document is
    // not well-formed.
    static std::optional<QString> noticeOf(const QByteArray &document);

    GetFailureLoadingCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    AuthenticationModel &_session;
    LoaderFactory &_loaders;
    QUrl _address;
};
