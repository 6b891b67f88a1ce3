#include "shell/NoticeWindow.h"

#include "shell/Attention.h"
#include "shell/Controls.h"
#include "shell/RowFit.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <iterator>

namespace {
const ChromeLayout noticeLayout{.size = {260, 148},
                                .rightStripName = QStringLiteral("图片框5"),
                                .rightStripHeight = 128,
                                .bottomStripName = QStringLiteral("图片框1"),
                                .bottomStripWidth = 256};

// A shown window of the program that owns no other shown window: the one over the others.
QWidget *uppermostWindow()
{
    QList<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->windowType() == Qt::Window && widget->isVisible() && widget->windowHandle())
            shown.append(widget);
    const auto ownsAnother = [&shown](const QWidget *owner) {
        return std::any_of(shown.begin(), shown.end(), [owner](const QWidget *window) {
            return window->windowHandle()->transientParent() == owner->windowHandle();
        });
    };
    const auto uppermost = std::find_if_not(shown.begin(), shown.end(), ownsAnother);
    return uppermost == shown.end() ? nullptr : *uppermost;
}
} // namespace

NoticeWindow::NoticeWindow(const QString &title, const QString &text)
    : FramedWindow(noticeLayout)
{
    setObjectName(QStringLiteral("NoticeWindow"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    // Not the owner's child: a notice stays until it is answered, even when its owner goes.
    QWidget *active = QApplication::activeWindow();
    centreOver(active);
    openOwnedBy(active ? active : uppermostWindow());
    透明标签_标题 = makeLabel(图片框3, QStringLiteral("透明标签_标题"), {5, 0, 50, 20}, title, Qt::white);
    透明标签_内容 = makeLabel(this, QStringLiteral("透明标签_内容"), {14, 40, 232, 60}, text, Qt::black,
                              Qt::AlignLeft | Qt::AlignTop);
    透明标签_内容->setWordWrap(true);
    fitToRow(透明标签_内容);        // its own width again, now that it wraps
    setAccessibleDescription(text); // what a screen reader reads out for the alert
    超级按钮_确定 = makeActionButton(this, QStringLiteral("超级按钮_确定"), {192, 112, 56, 24}, QStringLiteral("确定"));
    connect(超级按钮_确定, &QPushButton::clicked, this, [this] { closeWindow(); });
    fitText();
}

void NoticeWindow::fitText()
{
    const int extra = 透明标签_内容->heightForWidth(透明标签_内容->width()) - 透明标签_内容->height();
    if (extra <= 0)
        return;
    const int room = std::max(0, openingArea().height() - height());
    growDown(std::min(extra, room));
    超级按钮_确定->move(超级按钮_确定->x(), 超级按钮_确定->y() + std::min(extra, room));
    if (extra <= room) {
        透明标签_内容->resize(透明标签_内容->width(), 透明标签_内容->height() + extra);
        return;
    }
    滚动框_内容 = new QScrollArea(this);
    滚动框_内容->setObjectName(QStringLiteral("滚动框_内容"));
    滚动框_内容->setGeometry(透明标签_内容->geometry().adjusted(0, 0, 0, room));
    滚动框_内容->setFrameShape(QFrame::NoFrame);
    滚动框_内容->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    滚动框_内容->setWidgetResizable(true);
    滚动框_内容->setWidget(透明标签_内容);
    setFill(滚动框_内容->viewport(), Qt::white);
}

void NoticeWindow::showModal(const QString &title, const QString &text)
{
    // The wait ends when the window is destroyed: every way of closing it ends there, once.
    QEventLoop loop;
    const QPointer<NoticeWindow> notice = new NoticeWindow(title, text);
    connect(notice, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, notice, [notice](QWindow *focus) {
        if (focus && QApplication::activeModalWidget() == notice && focus != notice->windowHandle())
            notice->activateWindow();
    });
    const bool userAway = !QGuiApplication::focusWindow(); // working in another program
    notice->show();
    notice->raise();
    notice->activateWindow();
    notice->超级按钮_确定->setFocus();
    if (userAway)
        cueUntilUserReturns(notice);
    loop.exec();
    delete notice; // still there only when the program is quitting
}

void NoticeWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        closeWindow();
        return;
    }
    // The keys that scroll a long text work from 确定 too.
    const int scrollKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
    if (滚动框_内容 && std::find(std::begin(scrollKeys), std::end(scrollKeys), event->key()) != std::end(scrollKeys)) {
        QCoreApplication::sendEvent(滚动框_内容, event);
        return;
    }
    FramedWindow::keyPressEvent(event);
}
