#include "support/NoticeClosePaths.h"

#include "shell/NoticeWindow.h"
#include "support/Controls.h"

#include <QTest>
#include <QWindow>

namespace {
void clickOk(NoticeWindow &notice)
{
    control<QPushButton>(&notice, "超级按钮_确定")->click();
}

// What the window system delivers when the window manager closes a window.
void windowManagerClose(NoticeWindow &notice)
{
    // windowHandle() is null until the widget has a native window, so the notice must have been
    // shown.
    notice.windowHandle()->close();
}
} // namespace

const std::vector<NoticeClosePath> &noticeClosePaths()
{
    static const std::vector<NoticeClosePath> paths = {
        {"确定", clickOk},
        {"x", [](NoticeWindow &n) { control<QPushButton>(&n, "超级按钮_关闭")->click(); }},
        {"Escape", [](NoticeWindow &n) { QTest::keyClick(&n, Qt::Key_Escape); }},
        {"Return", [](NoticeWindow &n) { QTest::keyClick(&n, Qt::Key_Return); }},
        {"Enter", [](NoticeWindow &n) { QTest::keyClick(&n, Qt::Key_Enter); }},
        {"window manager", windowManagerClose},
        {"close()", [](NoticeWindow &n) { n.close(); }},
        {"destroyed", [](NoticeWindow &n) { delete &n; }},
        {"确定 twice",
         [](NoticeWindow &n) {
             clickOk(n);
             clickOk(n);
         }},
        {"window manager twice",
         [](NoticeWindow &n) {
             windowManagerClose(n);
             windowManagerClose(n);
         }},
        {"window manager, then 确定",
         [](NoticeWindow &n) {
             windowManagerClose(n);
             clickOk(n);
         }},
        {"close(), then destroyed",
         [](NoticeWindow &n) {
             n.close();
             delete &n;
         }},
    };
    return paths;
}
