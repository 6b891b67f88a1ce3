#pragma once

class AppContext;
class ReplyFields;

// 查询: the account's activated server, or none.
void handleQueryReply(AppContext &context, const ReplyFields &fields);
// 开通: the answer to an activation.
void handleActivateReply(AppContext &context, const ReplyFields &fields);
// 管理: the activated server's details; success opens ServerConsoleWindow.
void handleManageReply(AppContext &context, const ReplyFields &fields);
