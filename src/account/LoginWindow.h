#pragma once

#include "shell/FramedWindow.h"

#include <QLabel>
#include <QTcpSocket>

class AppContext;

// The start window: connection state in its title, the login form, links to the other account
// windows. It holds serviceClient (客户1) and lives for the whole run; destroying it ends it.
class LoginWindow : public FramedWindow {
    Q_OBJECT
public:
    explicit LoginWindow(AppContext &context);
    ~LoginWindow() override;

    QLabel *标签_标题 = nullptr;
    QTcpSocket *客户1 = nullptr;

protected:
    bool event(QEvent *event) override;

private:
    AppContext &context_;
    bool started_ = false;
};
