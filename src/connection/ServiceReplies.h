#pragma once

#include "connection/Message.h"

#include <QByteArray>
#include <QString>

// The replies and messages of the service, read from their fields. A missing field reads as
// empty. Status texts are compared as the exact bytes the service sends.

// A reply whose field 2 is the service's text for the user (重装, 重启, and the base of the rest).
struct StatusReply {
    static StatusReply read(const ReplyFields &fields);
    QString text() const;

    QByteArray status;
};

// 验证码 and 找回密码短信: whether the SMS code was sent.
struct SmsCodeReply : StatusReply {
    static SmsCodeReply read(const ReplyFields &fields);
    bool sent() const;
};

struct RegisterReply : StatusReply {
    static RegisterReply read(const ReplyFields &fields);
    bool registered() const;
};

struct LoginReply : StatusReply {
    static LoginReply read(const ReplyFields &fields);
    bool loggedIn() const;

    QByteArray account; // only when logged in
};

struct ActivateReply : StatusReply {
    static ActivateReply read(const ReplyFields &fields);
    bool activated() const;
};

// 查询: the account's activated server, when found.
struct QueryReply : StatusReply {
    static QueryReply read(const ReplyFields &fields);
    bool found() const;

    QString serverType;
    QString activatedAt;
    QString expiresAt;
};

// 管理: the details of the account's server, when found.
struct ManageReply : StatusReply {
    static ManageReply read(const ReplyFields &fields);
    bool found() const;

    QByteArray remoteAddress;
    QByteArray serverState;
    QByteArray adminPassword;
    QByteArray broadbandAccount;
    QByteArray broadbandPassword;
};

// 截图: a fresh picture is ready on the web site, or there is none and a text stands in its place;
// a reply of any other shape is refused with its field 2 as the notice.
struct ScreenshotReply {
    enum class Outcome { Ready, NoPicture, Refused };
    static ScreenshotReply read(const ReplyFields &fields);

    Outcome outcome = Outcome::Refused;
    QString text; // NoPicture: shown in the picture's place; Refused: the notice
};

// 消息: a notice of the service's own, which may end the program once it is closed.
struct ServiceNotice {
    static ServiceNotice read(const ReplyFields &fields);

    QString text;
    bool endsProgram = false;
};

// 版本: the service's current version number and where the new version is found.
struct VersionMessage {
    static VersionMessage read(const ReplyFields &fields);

    int version = 0;
    QString downloadPlace;
};
