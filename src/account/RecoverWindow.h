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

    QLabel *透明标签1 = nullptr;
    QWidget *图片框_手机号码 = nullptr;
    HintField *编辑框_手机号码 = nullptr;
    QPushButton *超级按钮_发送验证码 = nullptr;
    QWidget *图片框_验证码 = nullptr;
    HintField *编辑框_验证码 = nullptr;
    QPushButton *超级按钮_找回密码 = nullptr;
    QTimer *时钟1 = nullptr;
};
