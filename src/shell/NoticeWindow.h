#pragma once

#include "shell/FramedWindow.h"

#include <QLabel>

// The modal notice: a title and a text. Whatever takes it away (确定, the close button, Escape,
// Enter, the window manager, close()) destroys it.
class NoticeWindow : public FramedWindow {
    Q_OBJECT
public:
    NoticeWindow(const QString &title, const QString &text);

    // Opens a notice modally and returns once it is gone, however it went.
    static void showModal(const QString &title, const QString &text);

    QLabel *透明标签_标题 = nullptr;
    QLabel *透明标签_内容 = nullptr;
    QPushButton *超级按钮_确定 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
