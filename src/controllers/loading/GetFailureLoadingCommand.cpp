/*
 * Loads the failure notice over the network and gives the session a text to show, whichever way
 * the load ends. execute() only starts the load and returns; the loader's signals do the rest. A
 * body that parses supplies the text, while a parse failure or a load error falls back to the
 * built-in notice. All endings meet in one function, which retires the loader before the session
 * is told.
 */
#include "controllers/loading/GetFailureLoadingCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/AuthenticationModel.h"
#include "platform/Configuration.h"
#include "platform/Loader.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <QStringList>

#include <pugixml.hpp>

using namespace Qt::StringLiterals;

const QString &GetFailureLoadingCommand::builtInNotice()
{
    // Joined once, at the first call; the returned reference stays valid while the program runs.
    static const QString notice = QStringList{
        u"Notice:"_s,
        u"We are hitting a record limit of users today and this application's api key has been run dry for the day. "
        "The Netflix API Support team has been alerted and we hope that soon the issue will be resolved by Netflix "
        "shortly. I am sorry for the inconvenience and I hope that you try back again soon."_s,
        u"Your queue won't be effected by this issue."_s,
        u"If you have any other issues feel free to email."_s,
    }.join(u"\r\n\r"_s);
    return notice;
}

std::optional<QString> GetFailureLoadingCommand::noticeOf(const QByteArray &document)
{
    pugi::xml_document xml;
    // An empty body fails here too, as it has no root element.
    if (!xml.load_buffer(document.constData(), size_t(document.size())))
        return std::nullopt;
    // The root's own name is not checked. An empty text is still a value, so it does not bring up
    // the built-in notice.
    return NetflixXMLUtilV2::handleStringNode(xml.document_element().child("description"));
}

GetFailureLoadingCommand::GetFailureLoadingCommand(const RequestDataEvent &, Injector &injector)
    : _session(injector.get<AuthenticationModel>()),
      _loaders(injector.get<LoaderFactory>()),
      _address(injector.get<Configuration>().value(Configuration::MakerBase) + FAILURE_NOTICE_PATH)
{
}

void GetFailureLoadingCommand::execute()
{
    Loader *loader = _loaders.createLoader(_session.lifetime());
    // The handlers capture the session, not this, since the command may be gone when the answer
    // comes.
    AuthenticationModel *session = &_session;
    // Each ending drops the loader; it may be inside its own signal.
    const auto finish = [session, loader](const QString &notice) {
        // Once disconnected, the loader cannot report a second ending and overwrite the notice.
        loader->disconnect();
        loader->deleteLater();
        session->setFailureNotice(notice);
    };
    // With the loader as context object, the handlers vanish with it. They are connected before
    // load() so that no ending is missed.
    QObject::connect(loader, &Loader::complete, loader, [finish](const QByteArray &body) {
        // A document that cannot be read tells no more than one that never came.
        finish(noticeOf(body).value_or(builtInNotice()));
    });
    QObject::connect(loader, &Loader::ioError, loader, [finish] { finish(builtInNotice()); });
    QObject::connect(loader, &Loader::securityError, loader, [finish] { finish(builtInNotice()); });
    loader->load({_address});
}
