#include "connection/ServiceRequests.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// The GBK bytes of the verbs, written out by hand.
const QByteArray login("\xB5\xC7\xC2\xBC");
const QByteArray checkPhone("\xD1\xE9\xD6\xA4\xCA\xD6\xBB\xFA\xBA\xC5\xC2\xEB"); // 验证手机号码
const QByteArray signUp("\xD7\xA2\xB2\xE1");                                     // 注册
const QByteArray query("\xB2\xE9\xD1\xAF");                                      // 查询
const QByteArray activate("\xBF\xAA\xCD\xA8");                                   // 开通
const QByteArray manage("\xB9\xDC\xC0\xED");                                     // 管理
const QByteArray reinstall("\xD6\xD8\xD7\xB0");                                  // 重装
const QByteArray power("\xD6\xD8\xC6\xF4");                                      // 重启
const QByteArray screenshot("\xBD\xD8\xCD\xBC");                                 // 截图

const QByteArray account("13800138000");
const QByteArray machineCode("0123456789ABCDEF");

struct RequestCase {
    const char *name;
    QByteArray built;
    QByteArray wire;
};

TEST(ServiceRequests, EachVerbBuildsItsExactBytes)
{
    const RequestCase cases[] = {
        {"登录", loginRequest(QStringLiteral("13800138000"), QStringLiteral("pass")), login + "|13800138000|pass"},
        {"登录 with an empty password ends in the separator", loginRequest(QStringLiteral("1"), QString()),
         login + "|1|"},
        {"登录 with Chinese in the password", loginRequest(QStringLiteral("1"), QStringLiteral("你")),
         login + "|1|\xC4\xE3"},
        {"验证手机号码", smsCodeRequest(machineCode, QStringLiteral("13800138000")),
         checkPhone + "|0123456789ABCDEF|13800138000"},
        {"注册",
         registerRequest(QStringLiteral("13800138000"), QStringLiteral("123456"), QStringLiteral("abc123"),
                         machineCode),
         signUp + "|13800138000|123456|abc123|0123456789ABCDEF"},
        {"注册 with an empty code", registerRequest(QStringLiteral("1"), QString(), QStringLiteral("p"), machineCode),
         signUp + "|1||p|0123456789ABCDEF"},
        {"查询", queryRequest(account), query + "|13800138000"},
        {"开通", activateRequest("\r\n7", "\xB9\xE3\xB6\xAB", account),
         activate + "|\r\n7|\xB9\xE3\xB6\xAB|13800138000"},
        {"管理", manageRequest("12345"), QByteArray("\xB9\xDC\xC0\xED\x7C\x31\x32\x33\x34\x35", 10)},
        {"管理 without an account", manageRequest({}), manage + "|"},
        {"重装 XP", reinstallRequest(WindowsSystem::Xp32, account), reinstall + "|1|13800138000"},
        {"重装 2003", reinstallRequest(WindowsSystem::Server2003x32, account), reinstall + "|2|13800138000"},
        {"重装 7 32-bit", reinstallRequest(WindowsSystem::Seven32, account), reinstall + "|3|13800138000"},
        {"重装 7 64-bit", reinstallRequest(WindowsSystem::Seven64, account), reinstall + "|4|13800138000"},
        {"重启 off", powerRequest(PowerAction::TurnOff, account), power + "|turnoff|13800138000"},
        {"重启 on", powerRequest(PowerAction::Start, account), power + "|start|13800138000"},
        {"重启 restart", powerRequest(PowerAction::Reset, account), power + "|reset|13800138000"},
        {"截图", screenshotRequest(account), screenshot + "|13800138000"},
    };
    for (const RequestCase &c : cases)
        EXPECT_EQ(c.built, c.wire) << c.name;
}

} // namespace
