#include <gtest/gtest.h>

#include <QApplication>

#include <unistd.h>

// Every test runs inside one Qt application, so widgets, timers and sockets work as in the app.
// Any program may start the web engine (a screen that shows a page, a view prepared ahead), and
// the engine wants its start-up settings before the application exists.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0) // the engine's sandbox refuses to run as root
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Test mode puts every test program's store under one home folder; a name of its own per
    // process keeps programs that run side by side out of each other's records.
    QApplication::setApplicationName(QStringLiteral("vandry-tests-%1").arg(QCoreApplication::applicationPid()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
