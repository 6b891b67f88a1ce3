#pragma once

class AppContext;
struct ServiceNotice;
struct VersionMessage;

// 消息: the service's notice; one that asks for it ends the program once the notice is closed.
void handleServiceNotice(AppContext &context, const ServiceNotice &notice);
// 版本: the service's version; any version but programVersion tells the user to update and ends.
void handleVersionMessage(AppContext &context, const VersionMessage &message);
