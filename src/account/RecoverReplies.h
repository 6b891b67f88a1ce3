#pragma once

class AppContext;
struct SmsCodeReply;

// 找回密码短信: the service's word on a recovery code.
void handleRecoverSmsReply(AppContext &context, const SmsCodeReply &reply);
