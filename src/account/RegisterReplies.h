#pragma once

class AppContext;
class ReplyFields;

// 验证码: the answer to 验证手机号码.
void handleSmsCodeReply(AppContext &context, const ReplyFields &fields);
// 注册: the answer to 注册.
void handleRegisterReply(AppContext &context, const ReplyFields &fields);
