/*
 * Builds the send-code button as a child of the given window, with its place and its colours for
 * each state fixed here.
 */
#include "account/AccountControls.h"

#include "shell/ActionButton.h"
#include "shell/Controls.h"

QPushButton *makeSendCodeButton(QWidget *window)
{
    auto *button = new ActionButton(sendCodeCaption, window);
    button->setObjectName(QStringLiteral("超级按钮_发送验证码"));
    button->setGeometry(147, 41, 65, 30);
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; }"
                                         "QPushButton:hover, QPushButton:pressed { background: #615dee; }"
                                         "QPushButton:disabled { background: #a9a9a9; }")
                              .arg(linkColour.name()));
    // Raises it only above siblings that already exist, so the phone field has to be created
    // first.
    button->raise();
    return button;
}
