#pragma once

#include <QString>

// What a notice needs from the program that shows it.
class NoticeHost {
public:
    // Keeps the title and text of the notice being shown (noticeTitle, noticeText).
    virtual void keepNoticeTexts(const QString &title, const QString &text) = 0;
    // Answers the notice at once, without a window or a pause, when the program asks so; false
    // when the notice is to be shown.
    virtual bool answerNoticeNow(const QString &title, const QString &text) = 0;

protected:
    ~NoticeHost() = default;
};

// Shows text in a modal NoticeWindow titled "提示" after a 10 ms pause; returns once it is closed.
void showNotice(NoticeHost &host, const QString &text);
