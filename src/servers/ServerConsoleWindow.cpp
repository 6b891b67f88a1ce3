#include "servers/ServerConsoleWindow.h"

#include "connection/Gbk.h"
#include "connection/ServiceRequests.h"
#include "context/AppContext.h"
#include "context/SendOrNotify.h"
#include "remotedesktop/RemoteDesktopLaunch.h"
#include "servers/AwaitedPicture.h"
#include "shell/Clipboard.h"
#include "shell/Controls.h"
#include "shell/LinkLabel.h"
#include "shell/RadioKeys.h"
#include "shell/RowFit.h"

namespace {
const ChromeLayout consoleLayout{.size = {380, 669},
                                 .rightStripName = QStringLiteral("图片框1"),
                                 .rightStripHeight = 669,
                                 .bottomStripName = QStringLiteral("图片框2"),
                                 .bottomStripWidth = 380,
                                 .escapeCloses = true};

const QColor valueGrey(96, 96, 96);
const QString sendFailure = QStringLiteral("指令发送失败，请确认网络是否畅通并重启本软件！");
} // namespace

ServerConsoleWindow::ServerConsoleWindow(AppContext &context, QWidget *owner)
    : FramedWindow(consoleLayout, owner)
    , context_(context)
{
    setObjectName(QStringLiteral("ServerConsoleWindow"));
    setWindowTitle(QStringLiteral("云服务器管理"));
    buildDetailsGroup();
    buildInstallGroup();
    buildPowerGroup();
    showDetails();
    context_.windows.console = this;
}

void ServerConsoleWindow::buildDetailsGroup()
{
    分组框3 = makeGroup(this, QStringLiteral("分组框3"), {10, 27, 360, 333}, QStringLiteral("云服务器信息(单击复制)"));
    struct Caption {
        const char *name;
        const char *text;
        int y;
    };
    const Caption captions[] = {
        {"透明标签1", "远程连接地址：", 16}, {"透明标签6", "云服务器状态：", 40}, {"透明标签2", "用户名：", 64},
        {"透明标签3", "密码：", 88},         {"透明标签4", "宽带帐号：", 112},    {"透明标签5", "宽带密码：", 136},
        {"透明标签7", "实时截图：", 232},
    };
    for (const Caption &caption : captions) {
        makeLabel(分组框3, QString::fromUtf8(caption.name), {16, caption.y, 88, 20}, QString::fromUtf8(caption.text),
                  Qt::black, Qt::AlignRight | Qt::AlignVCenter);
    }
    透明标签_远程连接地址 = makeCopyableValue(QStringLiteral("透明标签_远程连接地址"), 16, {}, false,
                                              QStringLiteral("复制远程连接地址"));
    透明标签_云服务器状态 = makeLabel(分组框3, QStringLiteral("透明标签_云服务器状态"), {104, 40, 240, 20}, {},
                                      valueGrey);
    透明标签_用户名 = makeCopyableValue(QStringLiteral("透明标签_用户名"), 64, QStringLiteral("Administrator"), false,
                                        QStringLiteral("复制用户名"));
    透明标签_密码 = makeCopyableValue(QStringLiteral("透明标签_密码"), 88, {}, true, QStringLiteral("复制密码"));
    透明标签_宽带帐号 = makeCopyableValue(QStringLiteral("透明标签_宽带帐号"), 112, {}, false,
                                          QStringLiteral("复制宽带帐号"));
    透明标签_宽带密码 = makeCopyableValue(QStringLiteral("透明标签_宽带密码"), 136, {}, true,
                                          QStringLiteral("复制宽带密码"));

    图片框_实时截图 = new QLabel(分组框3);
    图片框_实时截图->setObjectName(QStringLiteral("图片框_实时截图"));
    图片框_实时截图->setGeometry(104, 165, 202, 152);
    图片框_实时截图->setFrameShape(QFrame::Box);
    图片框_实时截图->setScaledContents(true);
    setFill(图片框_实时截图, Qt::white);
    图片框_实时截图->hide();
    透明标签_实时截图 = makeLabel(分组框3, QStringLiteral("透明标签_实时截图"), {104, 232, 200, 20}, {},
                                  QColor(0, 0, 255));
    透明标签_实时截图->hide();
    超级按钮_刷新 = makeActionButton(分组框3, QStringLiteral("超级按钮_刷新"), {312, 226, 38, 32},
                                     QStringLiteral("刷新"));
    超级按钮_刷新->setToolTip(QStringLiteral("安装/重装系统/开关机等操作后可以点击这里查看服务器最新快照"));
    connect(超级按钮_刷新, &QPushButton::clicked, this, [this] { requestScreenshot(); });

    透明标签_连接远程桌面 = makeLinkLabel(分组框3, QStringLiteral("透明标签_连接远程桌面"), {16, 160, 88, 20},
                                          QStringLiteral("连接远程桌面"), linkColour);
    connect(透明标签_连接远程桌面, &LinkLabel::released, this,
            [this] { connectRemoteDesktop(context_, 透明标签_远程连接地址->text(), 透明标签_密码->text()); });
    setTabOrder(透明标签_连接远程桌面, 超级按钮_刷新); // the link stands above the button
}

void ServerConsoleWindow::buildInstallGroup()
{
    分组框2 = makeGroup(this, QStringLiteral("分组框2"), {10, 375, 360, 157}, QStringLiteral("安装/重装操作系统"));
    单选框_XP32 = makeChoice(分组框2, QStringLiteral("单选框_XP32"), {42, 16, 128, 24},
                             QStringLiteral("Windows XP 32位"));
    单选框_200332 = makeChoice(分组框2, QStringLiteral("单选框_200332"), {190, 16, 128, 24},
                               QStringLiteral("Windows 2003 32位"));
    单选框_732 = makeChoice(分组框2, QStringLiteral("单选框_732"), {44, 48, 128, 24}, QStringLiteral("Windows 7 32位"));
    单选框_764 = makeChoice(分组框2, QStringLiteral("单选框_764"), {190, 48, 128, 24},
                            QStringLiteral("Windows 7 64位"));
    单选框_XP32->setChecked(true);
    makeRadioGroupKeys({单选框_XP32, 单选框_200332, 单选框_732, 单选框_764});
    超级按钮_系统安装 = makeActionButton(分组框2, QStringLiteral("超级按钮_系统安装"), {84, 96, 192, 32},
                                         QStringLiteral("安装"));
    connect(超级按钮_系统安装, &QPushButton::clicked, this, [this] { requestInstallation(); });
}

void ServerConsoleWindow::buildPowerGroup()
{
    分组框1 = makeGroup(this, QStringLiteral("分组框1"), {10, 547, 360, 112}, QStringLiteral("操作云服务器"));
    单选框_开机 = makeChoice(分组框1, QStringLiteral("单选框_开机"), {40, 16, 48, 24}, QStringLiteral("开机"));
    单选框_重启 = makeChoice(分组框1, QStringLiteral("单选框_重启"), {156, 16, 48, 24}, QStringLiteral("重启"));
    单选框_关机 = makeChoice(分组框1, QStringLiteral("单选框_关机"), {272, 16, 48, 24}, QStringLiteral("关机"));
    单选框_开机->setChecked(true);
    makeRadioGroupKeys({单选框_开机, 单选框_重启, 单选框_关机});
    超级按钮_开关机 = makeActionButton(分组框1, QStringLiteral("超级按钮_开关机"), {84, 56, 192, 32},
                                       QStringLiteral("确定"));
    connect(超级按钮_开关机, &QPushButton::clicked, this, [this] { requestPowerAction(); });
}

LinkLabel *ServerConsoleWindow::makeCopyableValue(const QString &name, int y, const QString &text, bool secret,
                                                  const QString &copyName)
{
    LinkLabel *label = makeLinkLabel(分组框3, name, {104, y, 240, 20}, text, valueGrey);
    connect(label, &LinkLabel::released, this, [label, secret] { copyToClipboard(label->text(), secret); });
    connect(label, &LinkLabel::copyRequested, this, [label, secret] { copyToClipboard(label->text(), secret); });
    label->presentAsButton(copyName, secret);
    return label;
}

QRadioButton *ServerConsoleWindow::makeChoice(QGroupBox *group, const QString &name, QRect geometry,
                                              const QString &caption)
{
    auto *choice = new QRadioButton(caption, group);
    choice->setObjectName(name);
    choice->setGeometry(geometry);
    choice->setCursor(Qt::PointingHandCursor);
    fitToRow(choice);
    return choice;
}

void ServerConsoleWindow::showDetails()
{
    const ServerDetails &details = context_.state.serverDetails;
    透明标签_远程连接地址->setText(fromGbk(details.remoteAddress));
    透明标签_云服务器状态->setText(fromGbk(details.serverState));
    透明标签_密码->setText(fromGbk(details.adminPassword));
    透明标签_宽带帐号->setText(fromGbk(details.broadbandAccount));
    透明标签_宽带密码->setText(fromGbk(details.broadbandPassword));
}

void ServerConsoleWindow::closeWindow()
{
    // Replies that arrive from now on find no console.
    if (context_.windows.console == this)
        context_.windows.console = nullptr;
    FramedWindow::closeWindow();
}

void ServerConsoleWindow::requestPowerAction()
{
    const PowerAction action = 单选框_重启->isChecked()   ? PowerAction::Reset
                               : 单选框_关机->isChecked() ? PowerAction::TurnOff
                                                          : PowerAction::Start;
    超级按钮_开关机->setEnabled(false);
    sendOrNotify(context_, powerRequest(action, context_.state.currentAccount), sendFailure, this,
                 [this] { showPowerActionAnswered(); });
}

void ServerConsoleWindow::requestInstallation()
{
    const WindowsSystem system = 单选框_200332->isChecked() ? WindowsSystem::Server2003x32
                                 : 单选框_732->isChecked()  ? WindowsSystem::Seven32
                                 : 单选框_764->isChecked()  ? WindowsSystem::Seven64
                                                            : WindowsSystem::Xp32;
    超级按钮_系统安装->setText(QStringLiteral("正在安装"));
    超级按钮_系统安装->setEnabled(false);
    sendOrNotify(context_, reinstallRequest(system, context_.state.currentAccount), sendFailure, this,
                 [this] { showInstallationAnswered(); });
}

void ServerConsoleWindow::requestScreenshot()
{
    超级按钮_刷新->setEnabled(false);
    图片框_实时截图->hide();
    透明标签_实时截图->setText(QStringLiteral("正在传输最新快照，请稍等..."));
    透明标签_实时截图->show();
    sendOrNotify(context_, screenshotRequest(context_.state.currentAccount), sendFailure, this,
                 [this] { showScreenshotRefused(); });
}

bool ServerConsoleWindow::awaitsInstallation() const
{
    return !超级按钮_系统安装->isEnabled();
}

void ServerConsoleWindow::showInstallationAnswered()
{
    超级按钮_系统安装->setText(QStringLiteral("安装"));
    超级按钮_系统安装->setEnabled(true);
}

void ServerConsoleWindow::showPowerActionAnswered()
{
    超级按钮_开关机->setEnabled(true);
}

void ServerConsoleWindow::stopAwaitedScreenshot()
{
    stopAwaitingPicture(*图片框_实时截图);
}

void ServerConsoleWindow::showScreenshotRefused()
{
    透明标签_实时截图->hide();
    超级按钮_刷新->setEnabled(true);
}

void ServerConsoleWindow::showScreenshotStatus(const QString &text)
{
    图片框_实时截图->hide();
    透明标签_实时截图->setText(text);
    透明标签_实时截图->show();
    超级按钮_刷新->setEnabled(true);
}

void ServerConsoleWindow::showScreenshotAwaited()
{
    图片框_实时截图->show();
    透明标签_实时截图->hide();
}

void ServerConsoleWindow::showScreenshot(const QFuture<QImage> &picture, std::chrono::milliseconds budget)
{
    showWhenReady(*图片框_实时截图, picture, budget, [refresh = 超级按钮_刷新] { refresh->setEnabled(true); });
}
