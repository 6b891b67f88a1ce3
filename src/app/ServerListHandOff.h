#pragma once

class AppContext;
struct LoginReply;
class ServerListWindow;

// 登录 as the program answers it: a success opens ServerListWindow.
void handleLoginReply(AppContext &context, const LoginReply &reply);

// Opens ServerListWindow, not modal and without owner, and hides LoginWindow, which lives on for its
// connection; the list's end ends LoginWindow too. One list window at a time: while one is open it
// is brought forward instead.
ServerListWindow *openServerListWindow(AppContext &context);
