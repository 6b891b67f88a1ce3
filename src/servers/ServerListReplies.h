#pragma once

class AppContext;
struct ActivateReply;
struct ManageReply;
struct QueryReply;

// 查询: the account's activated server, or none.
void handleQueryReply(AppContext &context, const QueryReply &reply);
// 开通: the answer to an activation.
void handleActivateReply(AppContext &context, const ActivateReply &reply);
// 管理: the activated server's details; success opens ServerConsoleWindow.
void handleManageReply(AppContext &context, const ManageReply &reply);
