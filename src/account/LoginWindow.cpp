#include "account/LoginWindow.h"

#include "account/AccountControls.h"
#include "account/RecoverWindow.h"
#include "account/RegisterWindow.h"
#include "connection/ServiceRequests.h"
#include "context/AppContext.h"
#include "context/SendOrNotify.h"
#include "shell/BringForward.h"
#include "shell/Controls.h"
#include "shell/HintField.h"
#include "shell/LinkLabel.h"
#include "shell/Notice.h"
#include "shell/RowFit.h"

#include <QDesktopServices>
#include <QEvent>
#include <QPointer>
#include <QUrl>

namespace {
const ChromeLayout loginLayout{.size = {235, 232},
                               .rightStripName = QStringLiteral("图片框5"),
                               .rightStripHeight = 212,
                               .bottomStripName = QStringLiteral("图片框6"),
                               .bottomStripWidth = 231,
                               .hasMinimise = true,
                               .minimisePosition = {191, -2}};

// The site link opens web addresses only, never a local file or program.
void openSiteLink(const QString &address)
{
    // Strict parsing turns a malformed address into an invalid URL instead of letting Qt repair
    // it. An address without a scheme fails the test below as well, so the setting needs its http
    // or https prefix for the link to open.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        QDesktopServices::openUrl(url);
}
} // namespace

LoginWindow::LoginWindow(AppContext &context)
    : FramedWindow(loginLayout)
    , context_(context)
{
    setObjectName(QStringLiteral("LoginWindow"));
    标签_标题 = makeLabel(图片框3, QStringLiteral("标签_标题"), {5, 0, 83, 20}, QStringLiteral("正在连接服务器"),
                          Qt::white);
    setWindowTitle(标签_标题->text()); // the window's title follows the connection state

    using Kind = HintField::Kind;
    编辑框_手机号码 = makeField(this, "编辑框_手机号码", {21, 40, 192, 32}, "手机号码", Kind::Plain, "图片框_用户名");
    图片框_用户名 = 编辑框_手机号码->outline();
    编辑框_密码 = makeField(this, "编辑框_密码", {21, 88, 192, 32}, "密码", Kind::Password, "图片框_密码");
    图片框_密码 = 编辑框_密码->outline();
    超级按钮_登录 = makeActionButton(this, QStringLiteral("超级按钮_登录"), {21, 136, 192, 32}, QStringLiteral("登录"));
    标签1 = makeLabel(this, QStringLiteral("标签1"), {21, 176, 68, 24}, QStringLiteral("还没有账号？"),
                      QColor(169, 169, 169));
    标签_注册 = makeLinkLabel(this, QStringLiteral("标签_注册"), {93, 176, 48, 24}, QStringLiteral("立即注册"),
                              linkColour);
    标签_找回 = makeLinkLabel(this, QStringLiteral("标签_找回"), {165, 176, 48, 24}, QStringLiteral("找回密码"),
                              linkColour);
    const QString siteAddress = context_.settings.siteLinkAddress;
    超级链接框1 = makeLinkLabel(this, QStringLiteral("超级链接框1"), {57, 200, 120, 24},
                                QStringLiteral("网站：") + siteAddress, linkColour);
    fitToRow(超级链接框1, RowGrowth::AboutCentre); // the address is a setting, and the face decides its width
    时钟1 = makeHintTimer(this, {编辑框_手机号码, 编辑框_密码});

    connect(超级按钮_登录, &QPushButton::clicked, this, [this] { login(); });
    // Enter presses the button, which does nothing while it waits: one login request at a time.
    connect(编辑框_密码, &QLineEdit::returnPressed, 超级按钮_登录, &QPushButton::click);
    connect(标签_注册, &LinkLabel::released, this, [this] { openRegisterWindow(); });
    connect(标签_找回, &LinkLabel::released, this, [this] { openRecoverWindow(); });
    connect(超级链接框1, &LinkLabel::released, this, [siteAddress] { openSiteLink(siteAddress); });

    客户1 = new QTcpSocket(this);
    客户1->setObjectName(QStringLiteral("客户1"));
    context_.windows.login = this;
    context_.serviceClient = 客户1;
}

LoginWindow::~LoginWindow()
{
    // The socket is a child, so it is deleted by the QObject base after this class's own part is
    // gone. Cutting its connections to this window here keeps its last signals from reaching a
    // half-destroyed object; connections to other receivers are left alone.
    客户1->disconnect(this); // a closing socket must not report a lost connection
}

bool LoginWindow::event(QEvent *event)
{
    // Only its own activation: some platforms also activate a hidden parent with its child window.
    if (event->type() == QEvent::WindowActivate && !started_ && isVisible()) {
        // Set before the start-up step is queued, so another activation in the meantime cannot
        // queue it twice. It is set even when startUp is empty, and a function assigned after that
        // is not run from here.
        started_ = true;
        // The zero timer runs the step from the event loop, once this activation has been handled.
        // With the window as the timer's context, the call is dropped if the window is destroyed
        // first.
        if (context_.startUp)
            QTimer::singleShot(0, this, [this] { context_.startUp(*标签_标题); });
    }
    return FramedWindow::event(event);
}

void LoginWindow::showLoginReady()
{
    超级按钮_登录->setEnabled(true);
    超级按钮_登录->setText(QStringLiteral("登录"));
}

void LoginWindow::login()
{
    if (编辑框_手机号码->showsHint() || 编辑框_密码->showsHint()) {
        HintField *unfilled = 编辑框_手机号码->showsHint() ? 编辑框_手机号码 : 编辑框_密码;
        const QPointer<HintField> field(unfilled);
        showNotice(context_, QStringLiteral("用户名或密码为空，请填写！"));
        if (field)
            field->setFocus(Qt::OtherFocusReason); // where the next key belongs
        return;
    }
    超级按钮_登录->setEnabled(false);
    超级按钮_登录->setText(QStringLiteral("登录中,请稍侯..."));
    超级按钮_登录->repaint(); // the waiting caption shows while the send blocks
    sendOrNotify(context_, loginRequest(编辑框_手机号码->text(), 编辑框_密码->text()),
                 QStringLiteral("登录失败，请确认网络是否畅通并重启本软件！"), this, [this] { showLoginReady(); });
}

void LoginWindow::openRegisterWindow()
{
    // A new window enters itself in context.windows.registration from its constructor, and that
    // entry is what the next click finds and brings forward.
    if (!bringForward(context_.windows.registration))
        showOpened(new RegisterWindow(context_, this));
}

void LoginWindow::openRecoverWindow()
{
    if (!bringForward(context_.windows.recovery))
        showOpened(new RecoverWindow(context_, this));
}
