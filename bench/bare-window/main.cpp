// The yardstick for the start-up benchmark: a bare Qt Widgets program that shows one frameless
// window with a title and stays until it is ended.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("bare-window"));
    window.resize(235, 232);
    window.show();
    return app.exec();
}
