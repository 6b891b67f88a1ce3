#pragma once

#include "shell/FramedWindow.h"

#include <QLabel>
#include <QScrollArea>

// The modal notice: a title and a text. Whatever takes it away (确定, the close button, Escape,
// Enter, the window manager, close()) destroys it. A text longer than its box makes the window
// taller, 确定 moving down with it, up to the height of the screen; past that the text scrolls.
class NoticeWindow : public FramedWindow {
    Q_OBJECT
public:
    // Opens centred over the window the user is working in (none: on the screen) as its transient
    // child; while the program is in the background, as the child of the window that stands over
    // the others (the console over the list).
    NoticeWindow(const QString &title, const QString &text);

    // Opens a notice modally and returns once it is gone, however it went. While it is open, a
    // window of the program that it blocks and that gets the focus (a click on it) asks for the
    // notice back.
    static void showModal(const QString &title, const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitText();

    QLabel *透明标签_标题 = nullptr;
    QLabel *透明标签_内容 = nullptr;
    QPushButton *超级按钮_确定 = nullptr;
    QScrollArea *滚动框_内容 = nullptr; // only for a text taller than the screen allows
};
