#include "support/NoticeAnswerer.h"

#include "shell/NoticeWindow.h"
#include "support/Controls.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

NoticeAnswerer::NoticeAnswerer()
{
    qApp->installEventFilter(this);
}

NoticeAnswerer::~NoticeAnswerer()
{
    qApp->removeEventFilter(this);
}

QStringList NoticeAnswerer::takeTexts()
{
    titles_.clear();
    return std::exchange(texts_, {});
}

bool NoticeAnswerer::waitForNotices(qsizetype count, int milliseconds)
{
    return QTest::qWaitFor([&] { return texts_.size() >= count; }, milliseconds);
}

bool NoticeAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *notice = qobject_cast<NoticeWindow *>(watched);
    if (!notice)
        return false;
    titles_.append(control<QLabel>(notice, "透明标签_标题")->text());
    texts_.append(control<QLabel>(notice, "透明标签_内容")->text());
    QPointer<NoticeWindow> guard(notice);
    QTimer::singleShot(0, this, [this, guard] {
        if (!guard)
            return;
        if (whileOpen)
            whileOpen(*guard);
        if (!guard || !autoClose)
            return;
        if (!closeBy) {
            control<QPushButton>(guard, "超级按钮_确定")->click();
            return;
        }
        closeBy(*guard);
        QTimer::singleShot(1000, this, [this, guard] {
            if (!guard)
                return;
            ++stuckNotices;
            control<QPushButton>(guard, "超级按钮_确定")->click();
        });
    });
    return false;
}
