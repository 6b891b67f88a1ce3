#include "account/EntryChecks.h"

#include "account/PatternMatcher.h"
#include "connection/Gbk.h"

namespace {
// The first match of the pattern when it is the whole text, else empty. Under the multi-line
// flag "^" and "$" also match at line breaks, so a match may be one line of the text only.
QByteArray wholeTextMatch(PatternMatcher &matcher, const char *pattern, const QByteArray &text)
{
    matcher.create(QByteArray(pattern), text);
    const QByteArray match = matcher.matchText(1);
    return match == text ? match : QByteArray();
}
} // namespace

bool phoneNumberPasses(PatternMatcher &matcher, const QByteArray &phone)
{
    // The pattern allows 7 to 11 characters; the length of the match narrows it to 11.
    return fromGbk(wholeTextMatch(matcher, R"(^1[34578][0-9]\d{4,8}$)", phone)).size() == 11;
}

bool smsCodePasses(PatternMatcher &matcher, const QByteArray &code)
{
    return !wholeTextMatch(matcher, "^[0-9]{6}$", code).isEmpty();
}

bool passwordPasses(PatternMatcher &matcher, const QByteArray &password)
{
    return !wholeTextMatch(matcher, "^[A-Za-z0-9]{6,14}$", password).isEmpty();
}

bool confirmationPasses(const QByteArray &password, const QByteArray &confirmation)
{
    return confirmation == password;
}

EntryFault firstRegistrationFault(PatternMatcher &matcher, const RegistrationEntries &entries)
{
    if (!phoneNumberPasses(matcher, entries.phone))
        return EntryFault::Phone;
    if (!smsCodePasses(matcher, entries.code))
        return EntryFault::Code;
    if (!passwordPasses(matcher, entries.password))
        return EntryFault::Password;
    if (!confirmationPasses(entries.password, entries.confirmation))
        return EntryFault::Confirmation;
    return EntryFault::None;
}

QString faultMessage(EntryFault fault)
{
    switch (fault) {
    case EntryFault::Phone:
        return QStringLiteral("手机号码格式错误，请重新填写！");
    case EntryFault::Code:
        return QStringLiteral("验证码为6位数字，请重新填写！");
    case EntryFault::Password:
        return QStringLiteral("密码为6-14位数字和字母，请重新填写！");
    case EntryFault::Confirmation:
        return QStringLiteral("确认密码不一致，请重新填写！");
    case EntryFault::None:
        break;
    }
    return {};
}
