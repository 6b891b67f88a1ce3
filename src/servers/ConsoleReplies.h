#pragma once

class AppContext;
class ReplyFields;

// 重装: the answer to a system installation.
void handleReinstallReply(AppContext &context, const ReplyFields &fields);
// 重启: the answer to a power action.
void handlePowerReply(AppContext &context, const ReplyFields &fields);
// 截图: a fresh screenshot, or the reason there is none.
void handleScreenshotReply(AppContext &context, const ReplyFields &fields);
