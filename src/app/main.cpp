#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vandry"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vandry"));
    window.resize(480, 800);
    window.show();
    return QApplication::exec();
}
