#include <gtest/gtest.h>

#include <QApplication>

// Every test runs inside one Qt application, so widgets, timers and sockets work as in the app.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Test mode puts every test program's store under one home folder; a name of its own per
    // process keeps programs that run side by side out of each other's records.
    QApplication::setApplicationName(QStringLiteral("vandry-tests-%1").arg(QCoreApplication::applicationPid()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
