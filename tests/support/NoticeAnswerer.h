#pragma once

#include "support/Printers.h"

#include <QObject>
#include <QStringList>

#include <functional>

class NoticeWindow;

// Watches for notices, records their title and text, and closes each one. A test may run a
// step while a notice is open (before it is closed) to see what happens inside its modal wait.
class NoticeAnswerer : public QObject {
    Q_OBJECT
public:
    NoticeAnswerer();
    ~NoticeAnswerer() override;

    QStringList texts() const { return texts_; }
    QStringList titles() const { return titles_; }
    QStringList takeTexts();
    // Waits (dispatching events) until count notices have been seen.
    bool waitForNotices(qsizetype count, int milliseconds = 5000);

    // Called with each notice while it is open, just before it is closed.
    std::function<void(NoticeWindow &)> whileOpen;
    // When false, notices are recorded but left open.
    bool autoClose = true;
    // How a notice is closed; its 确定 button unless a test picks another way.
    std::function<void(NoticeWindow &)> closeBy;
    // Notices still there a second after closeBy: they never ended their wait, and were then
    // closed by 确定 so that the test goes on.
    int stuckNotices = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList texts_;
    QStringList titles_;
};
