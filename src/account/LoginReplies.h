#pragma once

class AppContext;
class ReplyFields;

// 登录: success stores currentAccount and opens ServerListWindow; otherwise the notice.
void handleLoginReply(AppContext &context, const ReplyFields &fields);
