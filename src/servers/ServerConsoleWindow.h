#pragma once

#include "shell/FramedWindow.h"

#include <QFuture>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>

#include <chrono>

class AppContext;
class LinkLabel;

// The console of the account's activated server: its details (a click copies a value), the
// latest screenshot, system installation and power operations.
class ServerConsoleWindow : public FramedWindow {
    Q_OBJECT
public:
    ServerConsoleWindow(AppContext &context, QWidget *owner);

    // Fills the detail labels from the stored ServerDetails.
    void showDetails();

    // True while an installation asked for from this console waits for its answer.
    bool awaitsInstallation() const;

    // The outcomes of the service's replies.
    // 重装 answered: 安装 ready again.
    void showInstallationAnswered();
    // 重启 answered: 确定 ready again.
    void showPowerActionAnswered();
    // A new 截图 reply: a picture still decoded for an earlier one is not shown any more.
    void stopAwaitedScreenshot();
    // 截图 refused: the status hidden, 刷新 ready again.
    void showScreenshotRefused();
    // 截图 answered with a status text: the box hidden, the text shown, 刷新 ready again.
    void showScreenshotStatus(const QString &text);
    // 截图 answered with a picture on the site: the box shown, the status hidden, while it is fetched.
    void showScreenshotAwaited();
    // The fetched picture, in the box once decoded within the budget; then 刷新 ready again.
    void showScreenshot(const QFuture<QImage> &picture, std::chrono::milliseconds budget);

protected:
    void closeWindow() override;

private:
    void buildDetailsGroup();
    void buildInstallGroup();
    void buildPowerGroup();
    // copyName: what a screen reader calls it ("复制密码"), never its text.
    LinkLabel *makeCopyableValue(const QString &name, int y, const QString &text, bool secret, const QString &copyName);
    static QRadioButton *makeChoice(QGroupBox *group, const QString &name, QRect geometry, const QString &caption);
    void requestPowerAction();
    void requestInstallation();
    void requestScreenshot();

    QGroupBox *分组框3 = nullptr;
    LinkLabel *透明标签_远程连接地址 = nullptr;
    QLabel *透明标签_云服务器状态 = nullptr;
    LinkLabel *透明标签_用户名 = nullptr;
    LinkLabel *透明标签_密码 = nullptr;
    LinkLabel *透明标签_宽带帐号 = nullptr;
    LinkLabel *透明标签_宽带密码 = nullptr;
    QLabel *图片框_实时截图 = nullptr;
    QLabel *透明标签_实时截图 = nullptr;
    QPushButton *超级按钮_刷新 = nullptr;
    LinkLabel *透明标签_连接远程桌面 = nullptr; // opens the server's desktop in a remote-desktop program

    QGroupBox *分组框2 = nullptr;
    QRadioButton *单选框_XP32 = nullptr;
    QRadioButton *单选框_200332 = nullptr;
    QRadioButton *单选框_732 = nullptr;
    QRadioButton *单选框_764 = nullptr;
    QPushButton *超级按钮_系统安装 = nullptr;

    QGroupBox *分组框1 = nullptr;
    QRadioButton *单选框_开机 = nullptr;
    QRadioButton *单选框_重启 = nullptr;
    QRadioButton *单选框_关机 = nullptr;
    QPushButton *超级按钮_开关机 = nullptr;

    AppContext &context_;
};
