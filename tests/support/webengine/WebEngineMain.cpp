#include <gtest/gtest.h>

#include <QApplication>

#include <unistd.h>

// The engine wants its own start-up settings, made before the application exists.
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
