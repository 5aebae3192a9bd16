#include <QApplication>
#include <QMainWindow>

// Temporary start: an empty main window until the application shell lands.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Voltrim"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Voltrim"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
