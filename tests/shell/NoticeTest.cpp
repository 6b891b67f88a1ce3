#include "context/AppContext.h"
#include "shell/Notice.h"
#include "shell/NoticeWindow.h"
#include "support/NoticeAnswerer.h"
#include "support/NoticeClosePaths.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Whether a call entered an event loop: a queued call posted before it has run by its end.
template <typename Call>
bool entersEventLoop(Call call)
{
    bool queuedCallRan = false;
    QObject receiver; // takes its posted call with it
    QMetaObject::invokeMethod(&receiver, [&] { queuedCallRan = true; }, Qt::QueuedConnection);
    call();
    return queuedCallRan;
}

TEST(PauseWithEvents, WaitsTheIntervalInEveryUnit)
{
    struct Case {
        int interval;
        int unit;
        qint64 atLeast;
    };
    const Case cases[] = {
        {10, 0, 10},   // milliseconds
        {1, 1, 1000},  // seconds
        {3, 7, 21},    // any other unit is that many milliseconds
    };
    for (const Case &c : cases) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(pauseWithEvents(c.interval, c.unit));
        EXPECT_GE(clock.elapsed(), c.atLeast) << c.interval << " x unit " << c.unit;
    }
}

TEST(PauseWithEvents, ReturnsAtOnceWhenAlreadyDue)
{
    for (const int interval : {0, -5}) {
        EXPECT_FALSE(entersEventLoop([&] { EXPECT_TRUE(pauseWithEvents(interval)); })) << interval;
    }
}

TEST(PauseWithEvents, DispatchesEventsThatArriveMeanwhile)
{
    bool timerRan = false;
    bool queuedCallRan = false;
    QTimer::singleShot(5, [&] { timerRan = true; });
    QMetaObject::invokeMethod(qApp, [&] { queuedCallRan = true; }, Qt::QueuedConnection);
    pauseWithEvents(40);
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(queuedCallRan);
}

TEST(ShowNotice, ShowsTitleAndTextAndReturnsWhenClosed)
{
    AppContext context;
    NoticeAnswerer answerer;
    bool openWhileShown = false;
    answerer.whileOpen = [&](NoticeWindow &notice) {
        openWhileShown = notice.isVisible() && notice.size() == QSize(260, 148) && qApp->activeModalWidget() == &notice;
    };
    showNotice(context, QStringLiteral("第一条"));
    showNotice(context, QString());
    EXPECT_TRUE(openWhileShown);
    EXPECT_EQ(answerer.titles(), (QStringList{QStringLiteral("提示"), QStringLiteral("提示")}));
    EXPECT_EQ(answerer.texts(), (QStringList{QStringLiteral("第一条"), QString()}));
    EXPECT_EQ(context.state.noticeTitle, QStringLiteral("提示"));
    EXPECT_EQ(context.state.noticeText, QString());
}

TEST(ShowNotice, ANoticeOpenedInsideAnotherStacksOnTop)
{
    AppContext context;
    NoticeAnswerer answerer;
    QStringList closedOrder;
    answerer.whileOpen = [&](NoticeWindow &notice) {
        if (notice.透明标签_内容->text() == QStringLiteral("外层")) {
            showNotice(context, QStringLiteral("内层"));
            closedOrder.append(QStringLiteral("内层"));
        }
    };
    showNotice(context, QStringLiteral("外层"));
    closedOrder.append(QStringLiteral("外层"));
    EXPECT_EQ(answerer.texts(), (QStringList{QStringLiteral("外层"), QStringLiteral("内层")}));
    EXPECT_EQ(closedOrder, (QStringList{QStringLiteral("内层"), QStringLiteral("外层")}));
}

TEST(ShowNotice, AnsweredAtOnceOpensNoWindowAndDoesNotPause)
{
    AppContext context;
    NoticeAnswerer answerer;
    QStringList answered;
    context.answerNoticeAtOnce = [&](const QString &title, const QString &text) { answered << title << text; };
    EXPECT_FALSE(entersEventLoop([&] { showNotice(context, QStringLiteral("立即")); }));
    EXPECT_EQ(answered, (QStringList{QStringLiteral("提示"), QStringLiteral("立即")}));
    EXPECT_EQ(context.state.noticeText, QStringLiteral("立即"));
    QTest::qWait(20);
    EXPECT_TRUE(answerer.texts().isEmpty());
}

TEST(NoticeWindow, EveryWayItGoesAwayEndsItsOwnWaitOnly)
{
    AppContext context;
    NoticeAnswerer answerer;
    const QString outerText = QStringLiteral("外层");
    for (const NoticeClosePath &path : noticeClosePaths()) {
        SCOPED_TRACE(path.name);
        // The notice under test opens inside another, which its user closes a little later.
        QPointer<NoticeWindow> outer;
        QPointer<NoticeWindow> inner;
        bool outerClosedByItsUser = false;
        answerer.whileOpen = [&](NoticeWindow &notice) {
            if (notice.透明标签_内容->text() != outerText) {
                inner = &notice;
                return;
            }
            outer = &notice;
            showNotice(context, QStringLiteral("内层"));
            EXPECT_TRUE(inner.isNull()) << "the closed notice is gone when its wait ends";
        };
        answerer.closeBy = [&](NoticeWindow &notice) {
            if (&notice != outer) {
                path.close(notice);
                return;
            }
            QTimer::singleShot(30, &notice, [&] {
                outerClosedByItsUser = true;
                outer->超级按钮_确定->click();
            });
        };
        showNotice(context, outerText);
        EXPECT_TRUE(outerClosedByItsUser) << "closing the inner notice ended the outer wait";
        EXPECT_EQ(answerer.stuckNotices, 0) << "the wait did not end";
        EXPECT_TRUE(QTest::qWaitFor([&] { return outer.isNull(); }, 1000));
        answerer.stuckNotices = 0;
    }
}

TEST(NoticeWindow, ShowsOutsideTextAsPlainText)
{
    NoticeWindow notice(QStringLiteral("提示"), QStringLiteral("<b>粗体</b>"));
    EXPECT_EQ(notice.透明标签_内容->textFormat(), Qt::PlainText);
    EXPECT_EQ(notice.透明标签_内容->text(), QStringLiteral("<b>粗体</b>"));
    EXPECT_EQ(notice.透明标签_内容->geometry(), QRect(14, 40, 232, 60));
    EXPECT_EQ(notice.超级按钮_确定->geometry(), QRect(192, 112, 56, 24));
}

} // namespace
