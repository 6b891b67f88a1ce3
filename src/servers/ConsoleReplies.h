#pragma once

class AppContext;
struct ScreenshotReply;
struct StatusReply;

// 重装: the answer to a system installation.
void handleReinstallReply(AppContext &context, const StatusReply &reply);
// 重启: the answer to a power action.
void handlePowerReply(AppContext &context, const StatusReply &reply);
// 截图: a fresh screenshot, or the reason there is none.
void handleScreenshotReply(AppContext &context, const ScreenshotReply &reply);
