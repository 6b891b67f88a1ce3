#pragma once

#include "servers/CatalogueView.h"
#include "shell/FramedWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>

class AppContext;
class CatalogueModel;
class HintField;
class LinkLabel;

// The main window after login: the catalogue list with its region search and context menu,
// and the management centre for the account's activated server. Opened after login; closing it
// ends the program.
class ServerListWindow : public FramedWindow {
    Q_OBJECT
public:
    explicit ServerListWindow(AppContext &context);

    // Shows a catalogue text (cut at its first zero byte, not empty) in the list and keeps it
    // in catalogueRows.
    void showCatalogue(const QByteArray &text);
    // Opens ServerConsoleWindow for the stored details, or brings the open one forward with them.
    void openConsole();

    // The outcomes of the service's replies.
    // 查询 found the activated server: the management row uncovered (its "管理" link seen, clicked
    // and reached with Tab) with the server's type, activation and expiry time; 查找 usable again.
    void showActivatedServer(const QString &type, const QString &activated, const QString &expires);
    // 查询 found none: the management centre asks to activate one; 查找 usable again.
    void showNoActivatedServer();
    // 开通 answered: the list usable again.
    void showActivationAnswered();
    // 查询 sent after an activation: the management centre says that it waits.
    void showActivatedServerAwaited();
    // 管理 answered: the "管理" link usable again.
    void showManagementAnswered();

protected:
    bool event(QEvent *event) override;

private:
    void buildCatalogueList();
    void buildSearchGroup();
    void buildManagementCentre();
    void loadCatalogue();
    void search();
    void activateSelectedRow();
    void requestManagement();

    QLabel *透明标签_标题 = nullptr;
    CatalogueView *超级列表框1 = nullptr;
    QMenu *管理 = nullptr;
    QAction *开通选中的服务器类型 = nullptr;
    QGroupBox *分组框1 = nullptr;
    HintField *编辑框_查找 = nullptr;
    QPushButton *超级按钮_查找 = nullptr;
    QGroupBox *分组框2 = nullptr;
    QLabel *透明标签_服务器类型 = nullptr;
    QLabel *透明标签_开通时间 = nullptr;
    QLabel *透明标签_到期时间 = nullptr;
    LinkLabel *透明标签_操作 = nullptr;
    QWidget *图片框_管理中心 = nullptr;
    QLabel *透明标签_管理中心 = nullptr;
    QLabel *透明标签6 = nullptr;

    AppContext &context_;
    CatalogueModel *model_ = nullptr;
    bool loaded_ = false;
};

// Sends 查询 for the current account; when it could not be sent, says so and returns false.
bool sendQuery(AppContext &context);
