#pragma once

#include "shell/FramedWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimer>

class AppContext;
class HintField;
class LinkLabel;

// The start window: connection state in its title, the login form, links to the other account
// windows. It holds serviceClient (客户1) and lives for the whole run; destroying it ends it.
class LoginWindow : public FramedWindow {
    Q_OBJECT
public:
    explicit LoginWindow(AppContext &context);
    ~LoginWindow() override;
    Q_DISABLE_COPY_MOVE(LoginWindow)

    // The login button ready again: enabled, caption "登录".
    void showLoginReady();
    // serviceClient (客户1): the connection to the service, which lives as long as this window.
    QTcpSocket &serviceClient() const { return *客户1; }

protected:
    bool event(QEvent *event) override;

private:
    void login();
    void openRegisterWindow();
    void openRecoverWindow();

    QLabel *标签_标题 = nullptr;
    QWidget *图片框_用户名 = nullptr;
    HintField *编辑框_手机号码 = nullptr;
    QWidget *图片框_密码 = nullptr;
    HintField *编辑框_密码 = nullptr;
    QPushButton *超级按钮_登录 = nullptr;
    QLabel *标签1 = nullptr;
    LinkLabel *标签_注册 = nullptr;
    LinkLabel *标签_找回 = nullptr;
    LinkLabel *超级链接框1 = nullptr;
    QTimer *时钟1 = nullptr;
    QTcpSocket *客户1 = nullptr;

    AppContext &context_;
    bool started_ = false;
};
