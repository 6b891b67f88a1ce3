#include "account/RegisterWindow.h"

#include "account/AccountControls.h"
#include "account/PatternMatcher.h"
#include "connection/Gbk.h"
#include "connection/ServiceRequests.h"
#include "context/AppContext.h"
#include "context/SendOrNotify.h"
#include "shell/Controls.h"
#include "shell/HintField.h"
#include "shell/Notice.h"

#include <QPointer>

namespace {
const ChromeLayout registerLayout{.size = {235, 291},
                                  .rightStripName = QStringLiteral("图片框5"),
                                  .rightStripHeight = 452,
                                  .bottomStripName = QStringLiteral("图片框12"),
                                  .bottomStripWidth = 231,
                                  .escapeCloses = true};
} // namespace

RegisterWindow::RegisterWindow(AppContext &context, QWidget *owner)
    : FramedWindow(registerLayout, owner)
    , context_(context)
{
    setObjectName(QStringLiteral("RegisterWindow"));
    setWindowTitle(QStringLiteral("注册"));
    透明标签1 = makeLabel(图片框3, QStringLiteral("透明标签1"), {104, 0, 27, 20}, QStringLiteral("注册"), Qt::white,
                          Qt::AlignCenter);

    using Kind = HintField::Kind;
    编辑框_手机号码 = makeField(this, "编辑框_手机号码", {21, 40, 192, 32}, "手机号码", Kind::Plain, "图片框_手机号码");
    超级按钮_发送验证码 = makeSendCodeButton(this);
    编辑框_验证码 = makeField(this, "编辑框_验证码", {21, 89, 192, 32}, "验证码", Kind::Plain, "图片框_验证码");
    编辑框_密码 = makeField(this, "编辑框_密码", {21, 136, 192, 32}, "密码", Kind::Password, "图片框_密码");
    编辑框_确认密码 = makeField(this, "编辑框_确认密码", {21, 184, 192, 32}, "确认密码", Kind::Password,
                                "图片框_确认密码");
    图片框_手机号码 = 编辑框_手机号码->outline();
    图片框_验证码 = 编辑框_验证码->outline();
    图片框_密码 = 编辑框_密码->outline();
    图片框_确认密码 = 编辑框_确认密码->outline();
    超级按钮_注册 = makeActionButton(this, QStringLiteral("超级按钮_注册"), {21, 239, 192, 32}, QStringLiteral("注册"));
    时钟1 = makeHintTimer(this, {编辑框_手机号码, 编辑框_验证码, 编辑框_密码, 编辑框_确认密码});

    connect(超级按钮_发送验证码, &QPushButton::clicked, this, [this] { sendCode(); });
    connect(超级按钮_注册, &QPushButton::clicked, this, [this] { submitRegistration(); });
    // Enter presses the button, which does nothing while it waits: one registration at a time.
    connect(编辑框_确认密码, &QLineEdit::returnPressed, 超级按钮_注册, &QPushButton::click);
    context_.windows.registration = this;
}

void RegisterWindow::showSendCodeState(SendCodeState state)
{
    switch (state) {
    case SendCodeState::Ready:
        超级按钮_发送验证码->setText(sendCodeCaption);
        break;
    case SendCodeState::Sending:
        超级按钮_发送验证码->setText(sendingCodeCaption);
        break;
    case SendCodeState::Sent:
        超级按钮_发送验证码->setText(codeSentCaption);
        break;
    }
    // Only Ready accepts a click. After Sent the button stays disabled until something sets Ready
    // again, such as a refused registration.
    超级按钮_发送验证码->setEnabled(state == SendCodeState::Ready);
}

void RegisterWindow::showRegisterWaiting(bool waiting)
{
    超级按钮_注册->setEnabled(!waiting);
    超级按钮_注册->setText(waiting ? QStringLiteral("注册中,请稍侯...") : QStringLiteral("注册"));
}

void RegisterWindow::sendCode()
{
    PatternMatcher matcher;
    const QPointer<RegisterWindow> self(this);
    const QByteArray machineCode = context_.runBlocking(context_.machineCode); // reads the disks
    if (!self)
        return;
    if (!phoneNumberPasses(matcher, toGbk(编辑框_手机号码->text()))) {
        showFault(EntryFault::Phone);
        return;
    }
    showSendCodeState(SendCodeState::Sending);
    超级按钮_发送验证码->repaint(); // the caption shows while the send blocks
    sendOrNotify(context_, smsCodeRequest(machineCode, 编辑框_手机号码->text()),
                 QStringLiteral("验证码发送失败，请确认网络是否畅通并重启本软件！"), this,
                 [this] { showSendCodeState(SendCodeState::Ready); });
}

void RegisterWindow::submitRegistration()
{
    PatternMatcher matcher;
    const EntryFault fault = firstRegistrationFault(matcher,
                                                    {toGbk(编辑框_手机号码->text()), toGbk(编辑框_验证码->text()),
                                                     toGbk(编辑框_密码->text()), toGbk(编辑框_确认密码->text())});
    if (fault != EntryFault::None) {
        showFault(fault);
        return;
    }
    const QPointer<RegisterWindow> self(this);
    const QByteArray machineCode = context_.runBlocking(context_.machineCode); // reads the disks
    if (!self)
        return;
    showRegisterWaiting(true);
    超级按钮_注册->repaint();
    sendOrNotify(context_,
                 registerRequest(编辑框_手机号码->text(), 编辑框_验证码->text(), 编辑框_密码->text(), machineCode),
                 QStringLiteral("注册提交失败，请确认网络是否畅通并重启本软件！"), this,
                 [this] { showRegisterWaiting(false); });
}

void RegisterWindow::showFault(EntryFault fault)
{
    const QPointer<HintField> field = fault == EntryFault::Phone      ? 编辑框_手机号码
                                      : fault == EntryFault::Code     ? 编辑框_验证码
                                      : fault == EntryFault::Password ? 编辑框_密码
                                                                      : 编辑框_确认密码;
    showNotice(context_, faultMessage(fault));
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}
