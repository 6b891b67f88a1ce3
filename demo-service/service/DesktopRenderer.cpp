/*
 * Draws a made-up server screen into an image and returns it as JPEG bytes. The kind in the view
 * picks one of three pictures: a desktop with an information window, an installer with a progress
 * bar, or a boot failure in console style. The paint functions share one painter and each sets the
 * pen, brush and font it needs, since the previous one leaves its own behind. The layout is in
 * fixed pixels for an 800 x 600 screen, so new sizes mean checking the coordinates.
 */
#include "DesktopRenderer.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

constexpr int screenWidth = 800;
constexpr int screenHeight = 600;
constexpr int taskbarHeight = 40;

// Sizes are in pixels, not points, so text fits the fixed rectangles whatever the screen's DPI.
QFont uiFont(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Matching by prefix lets "Windows 7 32位" and "Windows 7 64位" share one background. A name that
// fits neither prefix gets the plain blue one.
void paintWallpaper(QPainter &painter, const QString &system)
{
    const QRect screen(0, 0, screenWidth, screenHeight);
    if (system.startsWith(QStringLiteral("Windows 7"))) {
        // The glow is centred at (400, 200) with a radius of 640; beyond that the last colour
        // continues.
        QRadialGradient glow(screenWidth / 2, screenHeight / 3, screenWidth * 0.8);
        glow.setColorAt(0, QColor(70, 150, 220));
        glow.setColorAt(1, QColor(10, 50, 120));
        painter.fillRect(screen, glow);
    } else if (system.startsWith(QStringLiteral("Windows XP"))) {
        QLinearGradient sky(0, 0, 0, screenHeight);
        sky.setColorAt(0, QColor(40, 110, 220));
        // The sky reaches its lightest colour at 0.55 of the height, y = 330, and keeps it from
        // there down.
        sky.setColorAt(0.55, QColor(150, 200, 250));
        painter.fillRect(screen, sky);
        painter.setBrush(QColor(70, 150, 40));
        painter.setPen(Qt::NoPen);
        // A hill: the centre lies below the screen at y = 720, and with a vertical radius of 330
        // only the cap from y = 390 down is visible.
        painter.drawEllipse(QPoint(250, 720), 700, 330);
    } else {
        painter.fillRect(screen, QColor(58, 110, 165));
    }
}

void paintDesktopIcons(QPainter &painter)
{
    const QStringList names = {QStringLiteral("计算机"), QStringLiteral("回收站"), QStringLiteral("网络")};
    painter.setFont(uiFont(12));
    for (int i = 0; i < names.size(); ++i) {
        // The icons start at y = 20, 100 and 180.
        const QRect icon(24, 20 + i * 80, 40, 36);
        painter.setPen(QColor(255, 255, 255, 200));
        painter.setBrush(QColor(220, 230, 245));
        painter.drawRoundedRect(icon, 4, 4);
        painter.setPen(Qt::white);
        // The label is 80 wide from x = 4, so its centre at 44 is also that of the icon, which
        // spans 24 to 64.
        painter.drawText(QRect(4, icon.bottom() + 4, 80, 18), Qt::AlignHCenter, names[i]);
    }
}

void paintTaskbar(QPainter &painter, const QDateTime &now)
{
    const QRect bar(0, screenHeight - taskbarHeight, screenWidth, taskbarHeight);
    painter.fillRect(bar, QColor(20, 40, 70, 230));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 160, 60));
    // The bar starts at y = 560, so this button of height 30 has 5 pixels above and below it. The
    // caption uses the same rectangle to be centred on it.
    painter.drawRoundedRect(QRect(4, bar.top() + 5, 80, 30), 8, 8);
    painter.setPen(Qt::white);
    painter.setFont(uiFont(15, true));
    painter.drawText(QRect(4, bar.top() + 5, 80, 30), Qt::AlignCenter, QStringLiteral("开始"));
    painter.setFont(uiFont(12));
    // The clock box runs from x = 690 to 790, leaving 10 pixels at the right edge. The line break
    // in the format puts the date under the time.
    painter.drawText(QRect(screenWidth - 110, bar.top(), 100, taskbarHeight), Qt::AlignCenter,
                     now.toString(QStringLiteral("HH:mm\nyyyy-MM-dd")));
}

void paintInfoWindow(QPainter &painter, const ScreenView &view)
{
    const QRect frame(230, 150, 380, 210);
    painter.setPen(QColor(80, 80, 80));
    painter.setBrush(QColor(240, 240, 240));
    painter.drawRect(frame);
    // The title bar starts one pixel inside the frame and is one pixel narrower, so the outline
    // stays visible around it.
    painter.fillRect(QRect(frame.left() + 1, frame.top() + 1, frame.width() - 1, 28), QColor(87, 88, 228));
    painter.setPen(Qt::white);
    painter.setFont(uiFont(14, true));
    painter.drawText(QRect(frame.left() + 10, frame.top(), frame.width(), 30), Qt::AlignVCenter,
                     QStringLiteral("服务器信息"));
    const QStringList lines = {
        QStringLiteral("操作系统：") + view.system,
        QStringLiteral("服务器状态：") + view.stateText,
        QStringLiteral("远程连接地址：") + view.remoteAddress,
        QStringLiteral("当前时间：") + view.now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
    };
    painter.setPen(Qt::black);
    painter.setFont(uiFont(15));
    // The four rows start at y = 200, 236, 272 and 308; the last ends at 338, inside the frame
    // that ends at 360. A fifth row would need a taller frame.
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(frame.left() + 20, frame.top() + 50 + i * 36, frame.width() - 30, 30), Qt::AlignVCenter,
                         lines[i]);
}

// Painted from back to front: the wallpaper fills the whole screen and would cover anything drawn
// before it.
void paintDesktop(QPainter &painter, const ScreenView &view)
{
    paintWallpaper(painter, view.system);
    paintDesktopIcons(painter);
    paintInfoWindow(painter, view);
    paintTaskbar(painter, view.now);
}

void paintInstaller(QPainter &painter, const ScreenView &view)
{
    painter.fillRect(QRect(0, 0, screenWidth, screenHeight), QColor(0, 40, 140));
    painter.setPen(Qt::white);
    painter.setFont(uiFont(26, true));
    painter.drawText(QRect(0, 140, screenWidth, 40), Qt::AlignCenter, QStringLiteral("Windows 安装程序"));
    painter.setFont(uiFont(18));
    painter.drawText(QRect(0, 210, screenWidth, 30), Qt::AlignCenter, QStringLiteral("正在安装 ") + view.system);
    const QRect track(200, 280, 400, 24);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(track);
    // The fill lies inside the outline and is at most 397 wide. Multiplying before dividing keeps
    // the integer result useful: 50 percent gives 397 * 50 / 100 = 198, while 50 / 100 alone would
    // be 0.
    painter.fillRect(QRect(track.left() + 2, track.top() + 2, (track.width() - 3) * view.installPercent / 100,
                           track.height() - 3),
                     QColor(90, 200, 90));
    painter.setFont(uiFont(15));
    // Only "%1" is a placeholder; the last percent sign is printed as it is.
    painter.drawText(QRect(0, 320, screenWidth, 24), Qt::AlignCenter, QStringLiteral("%1%").arg(view.installPercent));
    painter.drawText(QRect(0, 380, screenWidth, 24), Qt::AlignCenter,
                     QStringLiteral("安装过程中计算机可能重新启动数次，请勿关机"));
    painter.drawText(QRect(0, screenHeight - 40, screenWidth - 20, 30), Qt::AlignRight | Qt::AlignVCenter,
                     view.now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void paintNoSystem(QPainter &painter, const ScreenView &view)
{
    painter.fillRect(QRect(0, 0, screenWidth, screenHeight), Qt::black);
    painter.setPen(QColor(190, 190, 190));
    QFont console(QStringLiteral("monospace"));
    // The hint makes Qt choose another fixed-width font if the named family is missing.
    console.setStyleHint(QFont::Monospace);
    console.setPixelSize(16);
    painter.setFont(console);
    const QStringList lines = {
        QStringLiteral("Network boot from virtual NIC ... no response"),
        QStringLiteral("Boot from hard disk ..."),
        QStringLiteral("Operating System not found"),
        QString(),
        view.now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
    };
    // This overload takes the baseline of the text, not a box: 40, 64, 88 and so on. The empty
    // entry leaves a blank line above the time.
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(20, 40 + i * 24, lines[i]);
}

} // namespace

QByteArray renderScreenshot(const ScreenView &view)
{
    // The pixels start uninitialised, so each kind of picture must first fill the whole screen.
    QImage image(screenWidth, screenHeight, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is saved; an image should not be read
        // while a painter is still active on it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        switch (view.kind) {
        case ScreenView::Kind::Desktop:
            paintDesktop(painter, view);
            break;
        case ScreenView::Kind::Installing:
            paintInstaller(painter, view);
            break;
        case ScreenView::Kind::NoSystem:
            paintNoSystem(painter, view);
            break;
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return jpeg;
}
