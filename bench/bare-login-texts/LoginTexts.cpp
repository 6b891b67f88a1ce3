/*
 * Rebuilds the look of a login window from plain labels: placeLoginTexts fixes the window's size
 * and puts each text at a set pixel rectangle. Call it before the window is shown, since Qt leaves
 * a child added to a visible window hidden.
 */
#include "LoginTexts.h"

#include <QLabel>
#include <QWidget>

namespace {
void place(QWidget *parent, const QString &text, QRect geometry, const QFont &font)
{
    // The parent owns the label and deletes it with itself.
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(font);
}

QFont chromeFont(int pixelHeight)
{
    QFont font;
    font.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelHeight);
    return font;
}
} // namespace

void placeLoginTexts(QWidget &window)
{
    window.setFixedSize(235, 232);
    QFont text = window.font();
    text.setPixelSize(12);

    QString siteLink = qEnvironmentVariable("DIALVPS_SITE_LINK");
    if (siteLink.isEmpty())
        siteLink = QStringLiteral(DIALVPS_DEFAULT_SITE_LINK);
    place(&window, QStringLiteral("正在连接服务器"), {5, 0, 83, 20}, text);
    // The box ends at the window's right edge (215 + 20 = 235) and starts 4 pixels above its top,
    // where it is clipped.
    place(&window, QStringLiteral("x"), {215, -4, 20, 24}, chromeFont(21));
    place(&window, QStringLiteral("-"), {191, -2, 20, 22}, chromeFont(29));
    place(&window, QStringLiteral("手机号码"), {21, 40, 192, 32}, text);
    place(&window, QStringLiteral("密码"), {21, 88, 192, 32}, text);
    place(&window, QStringLiteral("登录"), {21, 136, 192, 32}, text);
    place(&window, QStringLiteral("还没有账号？"), {21, 176, 68, 24}, text);
    place(&window, QStringLiteral("立即注册"), {93, 176, 48, 24}, text);
    place(&window, QStringLiteral("找回密码"), {165, 176, 48, 24}, text);
    place(&window, QStringLiteral("网站：") + siteLink, {57, 200, 120, 24}, text);
}
