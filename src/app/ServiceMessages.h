#pragma once

class AppContext;
class ReplyFields;

// 消息: the service's notice; field 3 "1" ends the program once the notice is closed.
void handleServiceNotice(AppContext &context, const ReplyFields &fields);
// 版本: the service's version; any version but programVersion tells the user to update and ends.
void handleVersionMessage(AppContext &context, const ReplyFields &fields);
