#pragma once

#include <QPushButton>

// 超级按钮_发送验证码 of the registration and recovery windows, over the right end of the phone
// field: white on the link colour, caption "发送验证码"; focused, it looks and acts as an
// action button does.
QPushButton *makeSendCodeButton(QWidget *window);
