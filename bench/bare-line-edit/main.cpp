// The yardstick for the idle benchmark: a bare Qt Widgets program whose one window holds a single
// focused line edit, so that its only wake-ups at rest are the toolkit's own (the text cursor).
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare-line-edit"));
    window.resize(235, 232);
    QLineEdit field(&window);
    field.setGeometry(21, 40, 192, 32);
    field.setFocus();
    window.show();
    return app.exec();
}
