#include "shell/NoticeWindow.h"

#include "shell/Controls.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>

namespace {
const ChromeLayout noticeLayout{
    {260, 148}, QStringLiteral("图片框5"), 128, QStringLiteral("图片框1"), 256, false, {}};
}

NoticeWindow::NoticeWindow(const QString &title, const QString &text)
    : FramedWindow(noticeLayout)
{
    setObjectName(QStringLiteral("NoticeWindow"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    // Without an owner of its own, a notice opens over the window the user is working in.
    centreOver(QApplication::activeWindow());
    透明标签_标题 = makeLabel(图片框3, QStringLiteral("透明标签_标题"), {5, 0, 50, 20}, title, Qt::white);
    透明标签_内容 = makeLabel(this, QStringLiteral("透明标签_内容"), {14, 40, 232, 60}, text, Qt::black,
                              Qt::AlignLeft | Qt::AlignTop);
    透明标签_内容->setWordWrap(true);
    setAccessibleDescription(text); // what a screen reader reads out for the alert
    超级按钮_确定 = makeActionButton(this, QStringLiteral("超级按钮_确定"), {192, 112, 56, 24},
                                     QStringLiteral("确定"));
    connect(超级按钮_确定, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void NoticeWindow::showModal(const QString &title, const QString &text)
{
    // The wait ends when the window is destroyed: every way of closing it ends there, once.
    QEventLoop loop;
    const QPointer<NoticeWindow> notice = new NoticeWindow(title, text);
    connect(notice, &QObject::destroyed, &loop, &QEventLoop::quit);
    notice->show();
    notice->raise();
    notice->activateWindow();
    notice->超级按钮_确定->setFocus();
    loop.exec();
    delete notice; // still there only when the program is quitting
}

void NoticeWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        closeWindow();
        return;
    }
    FramedWindow::keyPressEvent(event);
}
