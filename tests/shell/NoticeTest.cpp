#include "shell/Notice.h"
#include "context/AppContext.h"
#include "shell/NoticeWindow.h"
#include "shell/Pause.h"
#include "support/Controls.h"
#include "support/NoticeAnswerer.h"
#include "support/NoticeClosePaths.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Whether a call entered an event loop: a queued call posted before it has run by its end.
template<typename Call> bool entersEventLoop(Call call)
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
        {10, 0, 10},  // milliseconds
        {1, 1, 1000}, // seconds
        {3, 7, 21},   // any other unit is that many milliseconds
    };
    for (const Case &c : cases) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(pauseWithEvents(c.interval, c.unit));
        // Only the lower bound is checked, since a busy machine may stretch a wait: 3 of unit 7
        // must take at least 21 ms.
        EXPECT_GE(clock.elapsed(), c.atLeast) << c.interval << " x unit " << c.unit;
    }
}

TEST(PauseWithEvents, ReturnsAtOnceWhenAlreadyDue)
{
    for (const int interval : {0, -5}) {
        // A wait of zero or less still reports true, yet it must return without dispatching the
        // queued call.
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
        // Each notice overwrites the flag, so the check after both calls speaks for the second
        // one, whose text is empty.
        openWhileShown = notice.isVisible() && notice.size() == QSize(260, 148) && qApp->activeModalWidget() == &notice;
    };
    showNotice(context, QStringLiteral("第一条"));
    showNotice(context, QString());
    EXPECT_TRUE(openWhileShown);
    EXPECT_EQ(answerer.titles(), (QStringList{QStringLiteral("提示"), QStringLiteral("提示")}));
    EXPECT_EQ(answerer.texts(), (QStringList{QStringLiteral("第一条"), QString()}));
    EXPECT_EQ(context.state.noticeTitle, QStringLiteral("提示"));
    // The state keeps the last notice, so the empty text has replaced the first one.
    EXPECT_EQ(context.state.noticeText, QString());
}

TEST(ShowNotice, ANoticeOpenedInsideAnotherStacksOnTop)
{
    AppContext context;
    NoticeAnswerer answerer;
    QStringList closedOrder;
    answerer.whileOpen = [&](NoticeWindow &notice) {
        if (control<QLabel>(&notice, "透明标签_内容")->text() == QStringLiteral("外层")) {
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
    // With this callback set, showNotice hands it the title and text in place of a window, and
    // still records the text in the state.
    context.answerNoticeAtOnce = [&](const QString &title, const QString &text) { answered << title << text; };
    EXPECT_FALSE(entersEventLoop([&] { showNotice(context, QStringLiteral("立即")); }));
    EXPECT_EQ(answered, (QStringList{QStringLiteral("提示"), QStringLiteral("立即")}));
    EXPECT_EQ(context.state.noticeText, QStringLiteral("立即"));
    // A window opened late would show up in these 20 ms and be recorded by the answerer.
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
            if (control<QLabel>(&notice, "透明标签_内容")->text() != outerText) {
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
                control<QPushButton>(outer, "超级按钮_确定")->click();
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
    const QLabel *text = control<QLabel>(&notice, "透明标签_内容");
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_EQ(text->text(), QStringLiteral("<b>粗体</b>"));
    EXPECT_EQ(text->geometry(), QRect(14, 40, 232, 60));
    EXPECT_EQ(control<QPushButton>(&notice, "超级按钮_确定")->geometry(), QRect(192, 112, 56, 24));
}

// A text longer than the box makes the notice taller, 确定 and the bottom strip moving down with the
// text, as far as the screen's free height; past that the text scrolls, by the wheel or the keys.
TEST(NoticeWindow, ALongTextGrowsTheNoticeDownToTheScreenAndScrollsPastIt)
{
    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    const QString sentence = QStringLiteral("服务器维护中，请稍后再试 Windows 2003 x64 到期 2026-12-17。");
    struct Case {
        const char *name;
        QString text;
        bool scrolls;
    };
    for (const Case &c :
         {Case{"short", QStringLiteral("已找到！"), false}, Case{"300 characters", sentence.repeated(7), false},
          Case{"2,000 characters", sentence.repeated(46), true}}) {
        SCOPED_TRACE(c.name);
        NoticeWindow notice(QStringLiteral("提示"), c.text);
        const QLabel *text = control<QLabel>(&notice, "透明标签_内容");
        QPushButton *ok = control<QPushButton>(&notice, "超级按钮_确定");
        const int extra = notice.height() - 148;
        EXPECT_EQ(notice.width(), 260);
        EXPECT_EQ(ok->geometry(), QRect(192, 112 + extra, 56, 24));
        EXPECT_EQ(control<QWidget>(&notice, "图片框1")->geometry(), QRect(2, 146 + extra, 256, 2));
        EXPECT_EQ(control<QWidget>(&notice, "图片框5")->geometry(), QRect(258, 20, 2, 128 + extra));
        EXPECT_EQ(control<QWidget>(&notice, "图片框4")->geometry(), QRect(0, 20, 2, 128 + extra));
        EXPECT_EQ(text->text(), c.text);
        ASSERT_EQ(hasControl(&notice, "滚动框_内容"), c.scrolls);
        if (c.text.size() < 10) {
            EXPECT_EQ(notice.size(), QSize(260, 148));
            EXPECT_EQ(text->geometry(), QRect(14, 40, 232, 60));
            continue;
        }
        EXPECT_GT(extra, 0);
        EXPECT_LE(notice.height(), std::max(148, screenHeight));
        if (!c.scrolls) {
            EXPECT_EQ(text->geometry(), QRect(14, 40, 232, 60 + extra));
            EXPECT_GE(text->height(), text->heightForWidth(232));
            continue;
        }
        EXPECT_EQ(notice.height(), std::max(148, screenHeight));
        const QScrollArea *scroller = control<QScrollArea>(&notice, "滚动框_内容");
        EXPECT_EQ(scroller->geometry(), QRect(14, 40, 232, 60 + extra));
        EXPECT_GE(text->height(), text->heightForWidth(text->width())); // the whole text, to scroll through
        notice.show();
        ok->setFocus();
        QScrollBar *bar = scroller->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        QTest::keyClick(ok, Qt::Key_PageDown);
        EXPECT_GT(bar->value(), 0);
        QTest::keyClick(ok, Qt::Key_Up);
        QTest::keyClick(ok, Qt::Key_PageUp);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_TRUE(notice.isVisible()) << "a scrolling key closed the notice";
    }
}

} // namespace
