#include "servers/ServerListWindow.h"

#include "connection/Gbk.h"
#include "connection/Message.h"
#include "connection/ServiceRequests.h"
#include "connection/WebFetch.h"
#include "context/AppContext.h"
#include "context/SendOrNotify.h"
#include "servers/CatalogueModel.h"
#include "servers/RowMenu.h"
#include "servers/ServerConsoleWindow.h"
#include "shell/Controls.h"
#include "shell/HintField.h"
#include "shell/LinkLabel.h"
#include "shell/Notice.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>

namespace {
const ChromeLayout serverListLayout{.size = {565, 555},
                                    .rightStripName = QStringLiteral("图片框1"),
                                    .rightStripHeight = 535,
                                    .bottomStripName = QStringLiteral("图片框6"),
                                    .bottomStripWidth = 561,
                                    .hasMinimise = true,
                                    .minimisePosition = {520, -2}};

const QColor captionOrange(255, 128, 0);
const QColor headerCellFill(244, 248, 253);
const QColor gridGrey(221, 221, 221);
const QColor valueGrey(96, 96, 96);

const QString catalogueFailure = QStringLiteral("服务器列表获取失败，请确认网络是否畅通并重启本软件！");
const QString activationSendFailure = QStringLiteral("开通信息提交失败，请确认网络是否畅通并重启本软件！");

// One column: the object name and text of its caption label, then position and width in pixels.
// The width also sizes the list's column, so captions and cells stay aligned only while each x is
// the previous x plus width: CPU starts at 75 + 220 = 295.
struct Column {
    const char *captionName;
    const char *caption;
    int x;
    int width;
};
// The list's columns and the labels that carry their captions above it.
constexpr Column columns[] = {
    {"透明标签1", "服务器ID", 20, 55}, {"透明标签7", "服务器类型", 75, 220}, {"透明标签8", "CPU", 295, 77},
    {"透明标签9", "内存", 372, 77},    {"透明标签10", "带宽", 449, 77},
};

struct Box {
    const char *name = nullptr;
    QRect geometry;
};
} // namespace

ServerListWindow::ServerListWindow(AppContext &context)
    : FramedWindow(serverListLayout)
    , context_(context)
{
    setObjectName(QStringLiteral("ServerListWindow"));
    setWindowTitle(QStringLiteral("服务器列表"));
    透明标签_标题 = makeLabel(图片框3, QStringLiteral("透明标签_标题"), {5, 0, 115, 20},
                              QStringLiteral("服务器列表获取中..."), Qt::black);
    buildCatalogueList();
    buildSearchGroup();
    buildManagementCentre();

    // The reply handlers reach the window through this pointer, so it is set after the controls
    // they change have been built.
    context_.windows.serverList = this;
}

void ServerListWindow::buildCatalogueList()
{
    for (const Column &column : columns) {
        makeLabel(this, QString::fromUtf8(column.captionName), {column.x, 29, column.width, 20},
                  QString::fromUtf8(column.caption), captionOrange, Qt::AlignCenter);
    }
    makePictureBox(this, QStringLiteral("图片框16"), {20, 29, 524, 1}, Qt::black);
    const Box separators[] = {{"图片框17", {20, 30, 1, 18}},  {"图片框18", {76, 30, 1, 18}},
                              {"图片框19", {296, 30, 1, 18}}, {"图片框20", {373, 30, 1, 18}},
                              {"图片框21", {450, 30, 1, 18}}, {"图片框22", {543, 30, 1, 18}}};
    for (const Box &separator : separators)
        makePictureBox(this, QString::fromUtf8(separator.name), separator.geometry, Qt::black);

    model_ = new CatalogueModel(this);
    超级列表框1 = new CatalogueView(this);
    超级列表框1->setObjectName(QStringLiteral("超级列表框1"));
    超级列表框1->setAccessibleName(QStringLiteral("服务器列表"));
    超级列表框1->setGeometry(20, 48, 524, 256);
    超级列表框1->setModel(model_);
    超级列表框1->horizontalHeader()->hide();
    超级列表框1->verticalHeader()->hide();
    超级列表框1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    超级列表框1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    超级列表框1->verticalHeader()->setDefaultSectionSize(超级列表框1->fontMetrics().height() + 4);
    for (int i = 0; i < static_cast<int>(std::size(columns)); ++i)
        超级列表框1->setColumnWidth(i, columns[i].width);
    超级列表框1->setShowGrid(true);
    超级列表框1->setWordWrap(false);
    超级列表框1->setSelectionBehavior(QAbstractItemView::SelectRows);
    超级列表框1->setSelectionMode(QAbstractItemView::SingleSelection);
    超级列表框1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    const RowMenu rowMenu = makeRowMenu(*this, *超级列表框1);
    管理 = rowMenu.menu;
    开通选中的服务器类型 = rowMenu.activateRow;
    connect(开通选中的服务器类型, &QAction::triggered, this, [this] { activateSelectedRow(); });
}

void ServerListWindow::buildSearchGroup()
{
    分组框1 = makeGroup(this, QStringLiteral("分组框1"), {20, 312, 524, 72}, QStringLiteral("地区查找"));
    编辑框_查找 = makeField(分组框1, "编辑框_查找", {24, 25, 304, 32}, "请输入关键词", HintField::Kind::Plain,
                            "图片框_查找");
    超级按钮_查找 = makeActionButton(分组框1, QStringLiteral("超级按钮_查找"), {360, 24, 144, 32},
                                     QStringLiteral("查找"));
    connect(超级按钮_查找, &QPushButton::clicked, this, [this] { search(); });
    connect(编辑框_查找, &QLineEdit::returnPressed, 超级按钮_查找, &QPushButton::click);
    makeHintTimer(this, {编辑框_查找});
}

void ServerListWindow::buildManagementCentre()
{
    分组框2 = makeGroup(this, QStringLiteral("分组框2"), {20, 400, 524, 100}, QStringLiteral("管理中心"));

    struct HeaderCell {
        const char *cellName = nullptr;
        const char *captionName = nullptr;
        const char *caption = nullptr;
        QRect geometry;
    };
    const HeaderCell headerCells[] = {
        {"图片框2", "透明标签2", "服务器类型", {10, 24, 200, 25}},
        {"图片框5", "透明标签3", "开通时间", {211, 24, 110, 25}},
        {"图片框7", "透明标签4", "到期时间", {322, 24, 110, 25}},
        {"图片框8", "透明标签5", "操作", {433, 24, 80, 25}},
    };
    for (const HeaderCell &cell : headerCells) {
        makePictureBox(分组框2, QString::fromUtf8(cell.cellName), cell.geometry, headerCellFill);
        makeLabel(分组框2, QString::fromUtf8(cell.captionName), cell.geometry, QString::fromUtf8(cell.caption),
                  Qt::black, Qt::AlignCenter);
    }
    透明标签_服务器类型 = makeLabel(分组框2, QStringLiteral("透明标签_服务器类型"), {10, 50, 200, 30}, {}, valueGrey,
                                    Qt::AlignCenter);
    透明标签_开通时间 = makeLabel(分组框2, QStringLiteral("透明标签_开通时间"), {211, 50, 110, 30}, {}, valueGrey,
                                  Qt::AlignCenter);
    透明标签_到期时间 = makeLabel(分组框2, QStringLiteral("透明标签_到期时间"), {322, 50, 110, 30}, {}, valueGrey,
                                  Qt::AlignCenter);
    透明标签_操作 = makeLinkLabel(分组框2, QStringLiteral("透明标签_操作"), {433, 50, 80, 30}, QStringLiteral("管理"),
                                  linkColour, Qt::AlignCenter);
    connect(透明标签_操作, &LinkLabel::released, this, [this] { requestManagement(); });
    透明标签_操作->setFocusPolicy(Qt::NoFocus); // Tab reaches it once the cover is gone

    const Box gridLines[] = {
        {"图片框9", {11, 25, 503, 1}},  {"图片框15", {11, 80, 503, 1}}, {"图片框13", {10, 25, 1, 56}},
        {"图片框10", {210, 24, 1, 56}}, {"图片框11", {321, 24, 1, 56}}, {"图片框12", {432, 24, 1, 56}},
        {"图片框14", {512, 25, 1, 56}},
    };
    for (const Box &line : gridLines)
        makePictureBox(分组框2, QString::fromUtf8(line.name), line.geometry, gridGrey);

    // The cover hides the value row, the "管理" link included, until the account's server is known.
    图片框_管理中心 = makePictureBox(this, QStringLiteral("图片框_管理中心"), {34, 449, 494, 31}, Qt::white);
    透明标签_管理中心 = makeLabel(图片框_管理中心, QStringLiteral("透明标签_管理中心"), {-5, 7, 504, 20},
                                  QStringLiteral("获取用户信息中..."), QColor(0, 0, 255), Qt::AlignCenter);
    透明标签6 = makeLabel(
        this, QStringLiteral("透明标签6"), {6, 520, 552, 20},
        QStringLiteral("为了能让更多的用户使用和减少资源的浪费，每个用户同时只能开一台，到期30分钟后才可以再次开通"),
        QColor(144, 0, 255), Qt::AlignCenter);
}

// A repeated call, as after a new activation, just replaces the three texts.
void ServerListWindow::showActivatedServer(const QString &type, const QString &activated, const QString &expires)
{
    图片框_管理中心->hide();
    透明标签_管理中心->hide();
    透明标签_操作->setFocusPolicy(Qt::TabFocus);
    透明标签_服务器类型->setText(type);
    透明标签_开通时间->setText(activated);
    透明标签_到期时间->setText(expires);
    超级按钮_查找->setEnabled(true);
}

// The cover stays in place and carries the request to choose a server; the value row beneath it is
// not touched.
void ServerListWindow::showNoActivatedServer()
{
    透明标签_管理中心->setText(
        QStringLiteral("请选择您要的拨号服务器，选中后右键开通，如果您已经开通了但没有显示，请重启本软件！"));
    超级按钮_查找->setEnabled(true);
}

// Ends the lock that activateSelectedRow puts on the list, whether the activation succeeded or was
// refused.
void ServerListWindow::showActivationAnswered()
{
    超级列表框1->setEnabled(true);
}

void ServerListWindow::showActivatedServerAwaited()
{
    透明标签_管理中心->setText(QStringLiteral("正在获取已开通的服务器信息，如果长时间未返回，请重启本软件！"));
}

// Ends the lock that requestManagement puts on the link; called for a refusal as well as for a
// success.
void ServerListWindow::showManagementAnswered()
{
    透明标签_操作->setEnabled(true);
}

bool ServerListWindow::event(QEvent *event)
{
    // Activation comes again whenever the user returns to the window. The flag is set before the
    // load is queued, so an activation during the fetch cannot start a second one.
    if (event->type() == QEvent::WindowActivate && !loaded_) {
        loaded_ = true;
        // The zero timer lets this event finish before the blocking fetch begins. With the window
        // as its context object, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] { loadCatalogue(); });
    }
    return FramedWindow::event(event);
}

void ServerListWindow::loadCatalogue()
{
    // The window may be gone once the fetch returns: what follows reaches the context through a
    // reference of its own, not through the window's member.
    const QPointer<ServerListWindow> self(this);
    AppContext &context = context_;
    超级按钮_查找->setEnabled(false);
    // One byte past the catalogue's bound tells a file that the bound cuts from one that fits.
    const QByteArray address = context.settings.serviceWebBase.toUtf8() + "/fuwuqi.txt";
    const QByteArray text = upToFirstZero(
        context.runBlocking([address] { return webFetch(address, {.bodyLimit = catalogueByteLimit + 1}); }));
    if (text.isEmpty()) {
        showNotice(context, catalogueFailure);
        if (self)
            透明标签_标题->setText(QStringLiteral("服务器列表获取失败"));
        return;
    }
    if (!self)
        return;
    showCatalogue(text);
    sendQuery(context_);
}

// Keeps the catalogue in two forms: the joined rows in the shared state, which search reads, and
// the split rows in the model, which the list displays.
void ServerListWindow::showCatalogue(const QByteArray &text)
{
    Catalogue catalogue = parseCatalogue(text);
    context_.state.catalogueRows = std::move(catalogue.joinedRows);
    model_->setRows(std::move(catalogue.rows));
    透明标签_标题->setText(QStringLiteral("服务器列表获取完成"));
}

void ServerListWindow::search()
{
    if (context_.state.catalogueRows.isEmpty()) {
        const QPointer<ServerListWindow> self(this);
        showNotice(context_, catalogueFailure);
        if (self)
            透明标签_标题->setText(QStringLiteral("服务器列表获取失败"));
        return;
    }
    超级按钮_查找->setEnabled(false);
    std::optional<QByteArray> keyword;
    if (!编辑框_查找->showsHint())
        keyword = toGbk(编辑框_查找->text());
    model_->setRows(searchCatalogue(context_.state.catalogueRows, keyword));
    编辑框_查找->clear();
    超级按钮_查找->setEnabled(true);
}

void ServerListWindow::activateSelectedRow()
{
    const int row = 超级列表框1->selectedRow();
    const QByteArray serverId = model_->field(row, 0);
    if (serverId.isEmpty())
        return;
    透明标签_管理中心->setText(QStringLiteral("正在开通服务器中，请勿关闭软件！"));
    超级列表框1->setEnabled(false);
    sendOrNotify(context_, activateRequest(serverId, model_->field(row, 1), context_.state.currentAccount),
                 activationSendFailure, this, [this] {
                     透明标签_管理中心->setText(activationSendFailure);
                     超级列表框1->setEnabled(true);
                 });
}

void ServerListWindow::requestManagement()
{
    透明标签_操作->setEnabled(false);
    sendOrNotify(context_, manageRequest(context_.state.currentAccount),
                 QStringLiteral("查询失败，请确认网络是否畅通并重启本软件！"), this,
                 [this] { 透明标签_操作->setEnabled(true); });
}

void ServerListWindow::openConsole()
{
    // An open console is reused: its labels still hold the earlier details, so they are refilled
    // before it comes forward.
    if (ServerConsoleWindow *console = context_.windows.console) {
        console->showDetails();
        console->raise();
        console->activateWindow();
        return;
    }
    auto *console = new ServerConsoleWindow(context_, this);
    console->show();
    console->activateWindow();
}

bool sendQuery(AppContext &context)
{
    if (context.sendRequest(queryRequest(context.state.currentAccount)))
        return true;
    showNotice(context, QStringLiteral("管理中心获取失败，请确认网络是否畅通并重启本软件！"));
    return false;
}
