// The yardstick for the start-up benchmark: a bare Qt Widgets program that shows one frameless
// window holding the login window's visible texts and nothing else. It stays until it is ended.
#include "LoginTexts.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("bare-login-texts"));
    placeLoginTexts(window);
    window.show();
    return app.exec();
}
