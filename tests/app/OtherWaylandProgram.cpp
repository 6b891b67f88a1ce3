#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

// Another program's window, in which the user works while the client waits in the background.
class PlainWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkGreen); }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    PlainWindow window;
    window.setTitle(QStringLiteral("other program"));
    window.resize(300, 200);
    window.show();
    return app.exec();
}
