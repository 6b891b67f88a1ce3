#include "shell/Notice.h"

#include "shell/NoticeWindow.h"
#include "shell/Pause.h"

void showNotice(NoticeHost &host, const QString &text)
{
    const QString title = QStringLiteral("提示");
    host.keepNoticeTexts(title, text);
    if (host.answerNoticeNow(title, text))
        return;
    pauseWithEvents(10);
    // A notice requested during this pause overwrites the shared texts; this one keeps its own.
    NoticeWindow::showModal(title, text);
}
