#include "connection/ServiceRequests.h"

#include "connection/Gbk.h"
#include "connection/Message.h"

QByteArray loginRequest(const QString &phone, const QString &password)
{
    return joinMessage({gbkText("登录"), toGbk(phone), toGbk(password)});
}

QByteArray smsCodeRequest(const QByteArray &machineCode, const QString &phone)
{
    return joinMessage({gbkText("验证手机号码"), machineCode, toGbk(phone)});
}

QByteArray registerRequest(const QString &phone, const QString &smsCode, const QString &password,
                           const QByteArray &machineCode)
{
    return joinMessage({gbkText("注册"), toGbk(phone), toGbk(smsCode), toGbk(password), machineCode});
}

QByteArray queryRequest(const QByteArray &account)
{
    return joinMessage({gbkText("查询"), account});
}

QByteArray activateRequest(const QByteArray &serverId, const QByteArray &serverType, const QByteArray &account)
{
    return joinMessage({gbkText("开通"), serverId, serverType, account});
}

QByteArray manageRequest(const QByteArray &account)
{
    return joinMessage({gbkText("管理"), account});
}

QByteArray reinstallRequest(WindowsSystem system, const QByteArray &account)
{
    return joinMessage({gbkText("重装"), QByteArray::number(static_cast<int>(system)), account});
}

QByteArray powerRequest(PowerAction action, const QByteArray &account)
{
    const QByteArray word = action == PowerAction::TurnOff ? QByteArrayLiteral("turnoff")
                            : action == PowerAction::Start ? QByteArrayLiteral("start")
                                                           : QByteArrayLiteral("reset");
    return joinMessage({gbkText("重启"), word, account});
}

QByteArray screenshotRequest(const QByteArray &account)
{
    return joinMessage({gbkText("截图"), account});
}
