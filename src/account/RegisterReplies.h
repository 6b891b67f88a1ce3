#pragma once

class AppContext;
struct RegisterReply;
struct SmsCodeReply;

// 验证码: the answer to 验证手机号码.
void handleSmsCodeReply(AppContext &context, const SmsCodeReply &reply);
// 注册: the answer to 注册.
void handleRegisterReply(AppContext &context, const RegisterReply &reply);
