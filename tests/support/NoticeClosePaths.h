#pragma once

#include <functional>
#include <vector>

class NoticeWindow;

// One way an open notice can go away.
struct NoticeClosePath {
    const char *name;
    std::function<void(NoticeWindow &)> close;
};

// Every way: its two buttons, the keys, the window manager's close (Alt+F4, its close button or
// menu), close(), destruction, and close paths reached twice.
const std::vector<NoticeClosePath> &noticeClosePaths();
