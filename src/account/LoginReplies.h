#pragma once

class AppContext;
struct LoginReply;

// 登录: a success stores currentAccount and answers true; otherwise the service's notice, the login
// button ready again, and false.
bool takeLoginReply(AppContext &context, const LoginReply &reply);
