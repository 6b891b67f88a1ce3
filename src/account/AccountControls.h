#pragma once

#include <QPushButton>

// 超级按钮_发送验证码 of the registration and recovery windows, over the right end of the phone
// field: white on the link colour, caption "发送验证码"; focused, it looks and acts as an
// action button does.
QPushButton *makeSendCodeButton(QWidget *window);

// Its captions: ready to send, sending, sent.
inline const QString sendCodeCaption = QStringLiteral("发送验证码");
inline const QString sendingCodeCaption = QStringLiteral("正在发送");
inline const QString codeSentCaption = QStringLiteral("已发送");
