#pragma once

class AppContext;
class LoginWindow;
class QLabel;
class QObject;
class QTcpSocket;

// The start-up sequence: reads the service host from the web site and connects the context's
// serviceClient to it; shows the outcome in the title label and reports failures in a notice.
void runStartup(AppContext &context, QLabel &titleLabel);

// The start window as the program runs it, not yet shown: its first activation runs the start-up,
// and the replies on its connection reach the windows.
LoginWindow *makeLoginWindow(AppContext &context);

// Hands every chunk that arrives on serviceClient to dispatchReply, and reports a lost
// connection; both pass a ReplyGate, which keeps them in arrival order and bounds their nesting.
void routeServiceEvents(AppContext &context, QTcpSocket &serviceClient, QObject *owner);
