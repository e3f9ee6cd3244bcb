#include "app/Vandry.h"
#include "platform/Configuration.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Redactor.h"
#include "views/skins/Theme.h"
#include "webapis/services/ServiceEnvironment.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    // Before anything can log: every message goes out redacted.
    Redactor::installMessageFilter();

    // The web views (login page, advertisements) want one shared GL context, set before the app.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"vandry"_s);

    const QStringList arguments = QCoreApplication::arguments();
    const Configuration configuration = Configuration::fromArguments(arguments);
    Device device(arguments);
    for (const QString &warning : configuration.warnings() + device.warnings())
        qCWarning(lcUi).noquote() << warning;
    // Known from the start, so redacted wherever they might turn up.
    Redactor::addSecret(configuration.value(Configuration::ConsumerSecret));
    Redactor::addSecret(configuration.value(Configuration::ReviewsApiKey));

    ServiceEnvironment environment;
    environment.configuration = configuration;
    ServiceEnvironment::install(std::move(environment));

    // Before the first widget, so each is polished once, with the theme.
    Theme::apply(app);

    DesktopUrlOpener urlOpener;
    Vandry vandry(device, urlOpener);
    vandry.setWindowTitle(u"Vandry"_s);
    vandry.resize(device.preferredWindowSize().isValid() ? device.preferredWindowSize() : Device::PhoneSize);
    vandry.show();
    return QApplication::exec();
}
