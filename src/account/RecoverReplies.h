#pragma once

class AppContext;
class ReplyFields;

// 找回密码短信: the service's word on a recovery code.
void handleRecoverSmsReply(AppContext &context, const ReplyFields &fields);
