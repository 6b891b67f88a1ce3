/*
 * Turns one request into one reply: the bytes are cut into fields, the first field selects a
 * handler, and the handler's list of fields is joined with "|" and encoded again. Login writes the
 * account into the caller's session, and the handlers for an existing server go through ownServer,
 * which checks that session before looking for a lease. Account and lease rules are left to
 * accounts_ and leases_; the handlers mostly translate their results into reply texts. The two log
 * functions at the end decode messages afresh and mask fields by position, so they depend on the
 * field order used by the handlers.
 */
#include "ServiceProtocol.h"

#include "Catalogue.h"
#include "DesktopRenderer.h"

#include "connection/Message.h"

#include <QRegularExpression>

namespace {

const QString timeFormat = QStringLiteral("yyyy-MM-dd HH:mm");
const QString mask = QStringLiteral("******");

QString systemName(const QString &systemCode)
{
    static const QStringList names = {QStringLiteral("Windows XP 32位"), QStringLiteral("Windows 2003 32位"),
                                      QStringLiteral("Windows 7 32位"), QStringLiteral("Windows 7 64位")};
    static const QStringList codes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4")};
    // The two lists are paired by position: code "3" has index 2 and gives Windows 7 32位. An
    // unknown code gives an empty name, which reinstall takes as no system chosen.
    const qsizetype index = codes.indexOf(systemCode);
    return index < 0 ? QString() : names[index];
}

bool isPhoneNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^1[3-9][0-9]{9}$"));
    return pattern.match(text).hasMatch();
}

bool isAcceptablePassword(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]{6,14}$"));
    return pattern.match(text).hasMatch();
}

QStringList decodeFields(const QByteArray &message)
{
    GbkCodec codec;
    QStringList fields;
    // Everything from the first zero byte on is dropped. Splitting comes before decoding, so
    // splitFields works on the raw bytes and each field is decoded by itself.
    for (const QByteArray &field : splitFields(upToFirstZero(message)))
        fields.append(codec.decode(field));
    return fields;
}

QString field(const QStringList &fields, qsizetype number)
{
    // Numbers count from 1, the verb being field 1. A field the request lacks reads as an empty
    // string, so handlers need no length check for short requests.
    return fields.value(number - 1);
}

// Fields from `number` to the end joined again: a password may itself hold "|".
QString restFrom(const QStringList &fields, qsizetype number)
{
    return fields.mid(number - 1).join(u'|');
}

// One log line per message: line breaks inside fields are shown escaped.
QString forLogLine(const QStringList &fields)
{
    QString line = fields.join(u'|');
    line.replace(u'\r', QStringLiteral("\\r"));
    line.replace(u'\n', QStringLiteral("\\n"));
    return line;
}

} // namespace

// The members are built from rules_, not from the parameter, which has been moved from by then;
// this relies on rules_ being declared before them. leases_ keeps a reference to rules_, so a copy
// of this object would still use the original's rules.
ServiceProtocol::ServiceProtocol(DemoRules rules, QString remoteHost, SmsSender sendSms)
    : rules_(std::move(rules))
    , accounts_(rules_)
    , leases_(rules_, std::move(remoteHost))
    , sendSms_(std::move(sendSms))
{
}

QByteArray ServiceProtocol::handle(const QByteArray &request, ServiceSession &session)
{
    const QStringList fields = decodeFields(request);
    const QString verb = field(fields, 1);
    QStringList reply;
    if (verb == QStringLiteral("登录"))
        reply = login(fields, session);
    else if (verb == QStringLiteral("验证手机号码"))
        reply = requestCode(fields);
    else if (verb == QStringLiteral("注册"))
        reply = registerAccount(fields);
    else if (verb == QStringLiteral("查询"))
        reply = query(field(fields, 2), session);
    else if (verb == QStringLiteral("开通"))
        reply = activate(fields, session);
    else if (verb == QStringLiteral("管理"))
        reply = manage(field(fields, 2), session);
    else if (verb == QStringLiteral("重启"))
        reply = power(field(fields, 2), field(fields, 3), session);
    else if (verb == QStringLiteral("重装"))
        reply = reinstall(field(fields, 2), field(fields, 3), session);
    else if (verb == QStringLiteral("截图"))
        reply = screenshot(field(fields, 2), session);
    // An unknown verb leaves the list empty, which becomes empty bytes and not an encoded empty
    // message.
    return reply.isEmpty() ? QByteArray() : codec_.encode(reply.join(u'|'));
}

QStringList ServiceProtocol::login(const QStringList &fields, ServiceSession &session)
{
    const QString verb = QStringLiteral("登录");
    const QString phone = field(fields, 2);
    // The password is everything from field 3 on: 登录|13800138000|a|b is checked with the password
    // "a|b".
    switch (accounts_.checkLogin(phone, restFrom(fields, 3))) {
    case AccountBook::Login::Accepted:
        // This is the only place that sets the session's account; a failed login leaves the
        // session as it was.
        session.account = phone;
        return {verb, QStringLiteral("登录成功！"), phone};
    case AccountBook::Login::UnknownPhone:
        return {verb, QStringLiteral("该手机号码未注册！")};
    case AccountBook::Login::WrongPassword:
        break;
    }
    return {verb, QStringLiteral("密码错误，请重新输入！")};
}

QStringList ServiceProtocol::requestCode(const QStringList &fields)
{
    // The reply's verb differs from the request's, 验证码 against 验证手机号码, and the phone is read from
    // field 3, not field 2 as in login.
    const QString verb = QStringLiteral("验证码");
    const QString phone = field(fields, 3);
    if (!isPhoneNumber(phone))
        return {verb, QStringLiteral("手机号码格式错误！")};
    QString code;
    switch (accounts_.requestCode(phone, &code)) {
    case AccountBook::CodeRequest::Issued:
        // The code leaves only through sendSms_, and only when one was issued; the reply to the
        // client does not contain it.
        sendSms_(phone, code);
        return {verb, QStringLiteral("验证码发送成功！")};
    case AccountBook::CodeRequest::TooSoon:
        return {verb, QStringLiteral("发送过于频繁，请稍后再试！")};
    case AccountBook::CodeRequest::AlreadyRegistered:
        break;
    }
    return {verb, QStringLiteral("该手机号码已注册！")};
}

QStringList ServiceProtocol::registerAccount(const QStringList &fields)
{
    const QString verb = QStringLiteral("注册");
    const QString phone = field(fields, 2);
    const QString password = field(fields, 4);
    // Both formats are checked before the account book is asked, so a malformed phone or password
    // gets its own answer and does not reach the check of the code in field 3.
    if (!isPhoneNumber(phone))
        return {verb, QStringLiteral("手机号码格式错误！")};
    if (!isAcceptablePassword(password))
        return {verb, QStringLiteral("密码为6-14位数字和字母！")};
    switch (accounts_.registerAccount(phone, field(fields, 3), password)) {
    case AccountBook::Registration::Registered:
        return {verb, QStringLiteral("注册成功！")};
    case AccountBook::Registration::AlreadyRegistered:
        return {verb, QStringLiteral("该手机号码已注册！")};
    case AccountBook::Registration::WrongCode:
        return {verb, QStringLiteral("验证码错误！")};
    case AccountBook::Registration::CodeExpired:
        break;
    }
    return {verb, QStringLiteral("验证码已过期，请重新获取！")};
}

// Gives null when nobody is logged in, when the request names another account, and when the lease
// is missing or over. Callers can't tell these apart and answer all of them alike. The empty check
// is needed because a request without an account would otherwise equal a session without one.
LeasedServer *ServiceProtocol::ownServer(const QString &account, const ServiceSession &session)
{
    if (session.account.isEmpty() || account != session.account)
        return nullptr;
    return leases_.liveServer(account);
}

QStringList ServiceProtocol::query(const QString &account, const ServiceSession &session)
{
    const QString verb = QStringLiteral("查询");
    const LeasedServer *server = ownServer(account, session);
    if (!server)
        return {verb, QStringLiteral("未找到！")};
    return {verb, QStringLiteral("已找到！"), server->type, server->activatedAt.toString(timeFormat),
            server->expiresAt.toString(timeFormat)};
}

QStringList ServiceProtocol::activate(const QStringList &fields, const ServiceSession &session)
{
    const QString verb = QStringLiteral("开通");
    const QString account = field(fields, 4);
    // ownServer can't serve here: before activation there is normally no live server to find, and
    // a missing login has its own reply text.
    if (session.account.isEmpty() || account != session.account)
        return {verb, QStringLiteral("请先登录！")};
    // The catalogue list may hand the ID over with the line break that preceded its row.
    const CatalogueEntry *entry = findCatalogueEntry(demoCatalogue(), field(fields, 2).trimmed(),
                                                     field(fields, 3).trimmed());
    if (!entry)
        return {verb, QStringLiteral("该服务器类型不存在！")};
    switch (leases_.activate(account, entry->type)) {
    case ServerLeases::Activation::Activated:
        // The lease was stored a moment ago and ends leaseMinutes later, for which the command
        // line takes at least 1, so liveServer finds it. The listener is told before the reply is
        // returned.
        serverChanged(*leases_.liveServer(account));
        return {verb, QStringLiteral("开通成功，请在管理中心安装您需要的系统！")};
    case ServerLeases::Activation::AlreadyHolding:
        return {verb, QStringLiteral("您已经开通了一台服务器！")};
    case ServerLeases::Activation::TooSoonAfterExpiry:
        break;
    }
    return {verb, QStringLiteral("到期30分钟后才可以再次开通！")};
}

QStringList ServiceProtocol::manage(const QString &account, const ServiceSession &session)
{
    const QString verb = QStringLiteral("管理");
    const LeasedServer *server = ownServer(account, session);
    if (!server)
        return {verb, QStringLiteral("未找到已开通的服务器！")};
    // The order matters to replyForLog, which masks from the fifth field on: the administrator
    // password, the broadband account and its password. A new field placed before them would shift
    // what is masked.
    return {verb,
            QStringLiteral("已找到！"),
            server->remoteAddress,
            server->stateText(rules_.clock()),
            server->adminPassword,
            server->broadbandAccount,
            server->broadbandPassword};
}

QStringList ServiceProtocol::power(const QString &action, const QString &account, const ServiceSession &session)
{
    const QString verb = QStringLiteral("重启");
    LeasedServer *server = ownServer(account, session);
    if (!server)
        return {verb, QStringLiteral("未找到已开通的服务器！")};
    // A running installation blocks every action, so this comes before the action is looked at.
    if (server->isInstalling(rules_.clock()))
        return {verb, QStringLiteral("系统安装中，请稍后再试！")};
    if (action == QStringLiteral("start")) {
        if (server->poweredOn)
            return {verb, QStringLiteral("服务器已经是开机状态！")};
        server->poweredOn = true;
        return {verb, QStringLiteral("开机成功！")};
    }
    // A reset changes nothing in the record; it only requires that the server is on.
    if (action == QStringLiteral("reset")) {
        if (!server->poweredOn)
            return {verb, QStringLiteral("服务器已关机，请先开机！")};
        return {verb, QStringLiteral("重启成功！")};
    }
    if (action == QStringLiteral("turnoff")) {
        if (!server->poweredOn)
            return {verb, QStringLiteral("服务器已经是关机状态！")};
        server->poweredOn = false;
        return {verb, QStringLiteral("关机成功！")};
    }
    return {verb, QStringLiteral("未知的操作！")};
}

QStringList ServiceProtocol::reinstall(const QString &systemCode, const QString &account, const ServiceSession &session)
{
    const QString verb = QStringLiteral("重装");
    LeasedServer *server = ownServer(account, session);
    if (!server)
        return {verb, QStringLiteral("未找到已开通的服务器！")};
    const QString system = systemName(systemCode);
    if (system.isEmpty())
        return {verb, QStringLiteral("请选择要安装的系统！")};
    const QDateTime now = rules_.clock();
    if (server->isInstalling(now))
        return {verb, QStringLiteral("系统正在安装中，请稍候！")};
    // Installing also switches on a server that was off. No later step completes the installation:
    // with installSeconds at 20, one begun at 12:00:00 counts as running until the clock reaches
    // 12:00:20. serverChanged is therefore called at the start of the installation, with the new
    // system name already set.
    server->system = system;
    server->poweredOn = true;
    server->installDoneAt = now.addSecs(rules_.installSeconds);
    serverChanged(*server);
    return {verb, QStringLiteral("系统安装中，大约需要10分钟，请稍候！")};
}

QStringList ServiceProtocol::screenshot(const QString &account, const ServiceSession &session)
{
    const QString verb = QStringLiteral("截图");
    const LeasedServer *server = ownServer(account, session);
    // Failures of this verb carry "0" and a reason, success carries "1" and "ok".
    if (!server)
        return {verb, QStringLiteral("0"), QStringLiteral("未找到已开通的服务器")};
    const QDateTime now = rules_.clock();
    ScreenView view;
    view.system = server->system;
    view.stateText = server->stateText(now);
    view.remoteAddress = server->remoteAddress;
    view.now = now;
    // Installing is tested first, in the same order as stateText, so the picture and its state
    // text agree. If no branch applies, the kind stays Desktop.
    if (server->isInstalling(now)) {
        view.kind = ScreenView::Kind::Installing;
        const qint64 left = now.secsTo(server->installDoneAt);
        // With 5 of 20 seconds left this is 100 - 500 / 20 = 75. qMax keeps the divisor at 1 or
        // more.
        view.installPercent = int(100 - left * 100 / qMax(1, rules_.installSeconds));
    } else if (!server->poweredOn) {
        return {verb, QStringLiteral("0"), QStringLiteral("服务器已关机，无法截图")};
    } else if (server->system.isEmpty()) {
        view.kind = ScreenView::Kind::NoSystem;
    }
    // The picture is not part of the reply; it waits here for latestScreenshot. Refused requests
    // return earlier and leave the previous picture in place.
    screenshot_ = renderScreenshot(view);
    return {verb, QStringLiteral("1"), QStringLiteral("ok")};
}

QString requestForLog(const QByteArray &request)
{
    QStringList fields = decodeFields(request);
    const QString verb = field(fields, 1);
    // All fields after the phone become one mask, so 登录|phone|a|b is logged as 登录|phone|******. A
    // login without a password field is logged unchanged.
    if (verb == QStringLiteral("登录") && fields.size() >= 3) {
        fields = fields.mid(0, 2) << mask;
    } else if (verb == QStringLiteral("注册") && fields.size() >= 4) {
        // The machine code is the last field; everything between it and the code is password.
        const QStringList tail = fields.size() >= 5 ? fields.mid(fields.size() - 1) : QStringList();
        // 注册|phone|code|a|b|machine becomes 注册|phone|code|******|machine. With only four fields
        // the last one is the password itself, so it must not be kept as the tail.
        fields = fields.mid(0, 3) << mask << tail;
    }
    return forLogLine(fields);
}

QString replyForLog(const QByteArray &reply)
{
    QStringList fields = decodeFields(reply);
    if (field(fields, 1) == QStringLiteral("管理")) {
        // Index 4 is the fifth field. Refusals have only two fields, so the loop does not touch
        // them.
        for (qsizetype i = 4; i < fields.size(); ++i)
            fields[i] = mask;
    }
    return forLogLine(fields);
}
