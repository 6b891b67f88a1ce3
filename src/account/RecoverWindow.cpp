#include "account/RecoverWindow.h"

#include "account/AccountControls.h"
#include "context/AppContext.h"
#include "shell/Controls.h"
#include "shell/HintField.h"
#include "shell/Notice.h"

namespace {
const ChromeLayout recoverLayout{.size = {235, 210},
                                 .rightStripName = QStringLiteral("图片框5"),
                                 .rightStripHeight = 190,
                                 .bottomStripName = QStringLiteral("图片框6"),
                                 .bottomStripWidth = 231,
                                 .escapeCloses = true};
}

RecoverWindow::RecoverWindow(AppContext &context, QWidget *owner)
    : FramedWindow(recoverLayout, owner)
{
    setObjectName(QStringLiteral("RecoverWindow"));
    setWindowTitle(QStringLiteral("找回密码"));
    透明标签1 = makeLabel(图片框3, QStringLiteral("透明标签1"), {5, 0, 48, 20}, QStringLiteral("找回密码"), Qt::white);

    using Kind = HintField::Kind;
    编辑框_手机号码 = makeField(this, "编辑框_手机号码", {21, 40, 192, 32}, "手机号码", Kind::Plain, "图片框_手机号码");
    图片框_手机号码 = 编辑框_手机号码->outline();
    超级按钮_发送验证码 = makeSendCodeButton(this);
    编辑框_验证码 = makeField(this, "编辑框_验证码", {21, 89, 192, 32}, "验证码", Kind::Plain, "图片框_验证码");
    图片框_验证码 = 编辑框_验证码->outline();
    超级按钮_找回密码 = makeActionButton(this, QStringLiteral("超级按钮_找回密码"), {21, 149, 192, 32},
                                         QStringLiteral("找回密码"));
    超级按钮_找回密码->setToolTip(
        QStringLiteral("找回密码链接会发送到您注册时填写的邮箱，如果没有收到，请查看邮箱垃圾箱"));
    时钟1 = makeHintTimer(this, {编辑框_手机号码, 编辑框_验证码});

    const auto notOpen = [&context] { showNotice(context, QStringLiteral("暂未开放此功能，找回密码请联系作者！")); };
    connect(超级按钮_发送验证码, &QPushButton::clicked, this, notOpen);
    connect(超级按钮_找回密码, &QPushButton::clicked, this, notOpen);
    connect(编辑框_验证码, &QLineEdit::returnPressed, 超级按钮_找回密码, &QPushButton::click); // the form's last field
    context.windows.recovery = this;
}

void RecoverWindow::showCodeSent(bool sent)
{
    // The captions are the shared ones that the registration window also uses, so both forms word
    // the same state alike.
    超级按钮_发送验证码->setText(sent ? codeSentCaption : sendCodeCaption);
    超级按钮_发送验证码->setEnabled(true);
}
