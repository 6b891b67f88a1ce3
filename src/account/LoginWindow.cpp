#include "account/LoginWindow.h"

#include "app/AppContext.h"
#include "connection/Startup.h"
#include "shell/Controls.h"

#include <QEvent>
#include <QTimer>

namespace {
const ChromeLayout loginLayout{
    {235, 232}, QStringLiteral("图片框5"), 212, QStringLiteral("图片框6"), 231, true, {191, -2}};
}

LoginWindow::LoginWindow(AppContext &context)
    : FramedWindow(loginLayout)
    , context_(context)
{
    setObjectName(QStringLiteral("LoginWindow"));
    setWindowTitle(QStringLiteral("登录"));
    标签_标题 = makeLabel(图片框3, QStringLiteral("标签_标题"), {5, 0, 83, 20}, QStringLiteral("正在连接服务器"),
                          Qt::white);
    客户1 = new QTcpSocket(this);
    客户1->setObjectName(QStringLiteral("客户1"));
    context_.windows.login = this;
    context_.serviceClient = 客户1;
    routeServiceEvents(context_, *客户1, this);
}

LoginWindow::~LoginWindow()
{
    客户1->disconnect(this); // a closing socket must not report a lost connection
}

bool LoginWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !started_) {
        started_ = true;
        QTimer::singleShot(0, this, [this] { runStartup(context_, *客户1, *标签_标题); });
    }
    return FramedWindow::event(event);
}
