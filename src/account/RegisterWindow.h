#pragma once

#include "account/EntryChecks.h"
#include "shell/FramedWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

class AppContext;
class HintField;

// Creates an account: asks the service for an SMS code, then registers phone, code and password.
class RegisterWindow : public FramedWindow {
    Q_OBJECT
public:
    RegisterWindow(AppContext &context, QWidget *owner);

    // The states of 超级按钮_发送验证码.
    enum class SendCodeState { Ready, Sending, Sent };
    void showSendCodeState(SendCodeState state);
    // 超级按钮_注册 waiting for the reply (disabled) or ready.
    void showRegisterWaiting(bool waiting);

private:
    void sendCode();
    void submitRegistration();
    // The check's message, then the focus on the field at fault.
    void showFault(EntryFault fault);

    QLabel *透明标签1 = nullptr;
    QWidget *图片框_手机号码 = nullptr;
    HintField *编辑框_手机号码 = nullptr;
    QPushButton *超级按钮_发送验证码 = nullptr;
    QWidget *图片框_验证码 = nullptr;
    HintField *编辑框_验证码 = nullptr;
    QWidget *图片框_密码 = nullptr;
    HintField *编辑框_密码 = nullptr;
    QWidget *图片框_确认密码 = nullptr;
    HintField *编辑框_确认密码 = nullptr;
    QPushButton *超级按钮_注册 = nullptr;
    QTimer *时钟1 = nullptr;

    AppContext &context_;
};
