#pragma once

#include "shell/FramedWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

class AppContext;
class HintField;

// The password recovery form. Recovery is not offered: both buttons only say so.
class RecoverWindow : public FramedWindow {
    Q_OBJECT
public:
    RecoverWindow(AppContext &context, QWidget *owner);

    // A 找回密码短信 reply: 超级按钮_发送验证码 reads "已发送" when the code was sent, else "发送验证码"
    // again; it stays enabled throughout, as this window sends nothing.
    void showCodeSent(bool sent);

private:
    QLabel *透明标签1 = nullptr;
    QWidget *图片框_手机号码 = nullptr;
    HintField *编辑框_手机号码 = nullptr;
    QPushButton *超级按钮_发送验证码 = nullptr;
    QWidget *图片框_验证码 = nullptr;
    HintField *编辑框_验证码 = nullptr;
    QPushButton *超级按钮_找回密码 = nullptr;
    QTimer *时钟1 = nullptr;
};
