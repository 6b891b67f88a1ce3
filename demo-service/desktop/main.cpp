// dialvps-demo-desktop: the screen of the demo's shared remote desktop. Shows a picture full screen
// on its display and shows it anew whenever the file changes.

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {
class PictureWindow : public QRasterWindow {
public:
    explicit PictureWindow(QString path)
        : path_(std::move(path))
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &PictureWindow::reload);
        timer->start(1000);
        reload();
    }

private:
    void reload()
    {
        const QDateTime changed = QFileInfo(path_).lastModified();
        if (changed == shownChange_)
            return;
        shownChange_ = changed;
        picture_.load(path_);
        update();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(), size()), QColor(0, 78, 152));
        if (!picture_.isNull())
            painter.drawImage(QRect(QPoint(), size()), picture_);
    }

    QString path_;
    QDateTime shownChange_;
    QImage picture_;
};
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: dialvps-demo-desktop PICTURE\n", stderr);
        return 2;
    }
    PictureWindow window(QString::fromLocal8Bit(argv[1]));
    // The whole screen, with or without a window manager.
    window.setFlag(Qt::FramelessWindowHint);
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    return app.exec();
}
