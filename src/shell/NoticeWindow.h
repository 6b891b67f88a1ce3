#pragma once

#include "shell/FramedWindow.h"

#include <QEventLoop>
#include <QLabel>

// The modal notice: a title and a text, closed by 确定 or the close button.
class NoticeWindow : public FramedWindow {
    Q_OBJECT
public:
    NoticeWindow(const QString &title, const QString &text);

    // Shows the window modally and returns once it is closed.
    void exec();

    QLabel *透明标签_标题 = nullptr;
    QLabel *透明标签_内容 = nullptr;
    QPushButton *超级按钮_确定 = nullptr;

protected:
    void closeWindow() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QEventLoop loop_;
};
