#pragma once

#include <functional>

// Requests from outside to end the program, handed to the event loop: SIGTERM, SIGHUP and SIGINT
// on Linux; a console's Ctrl+C, close, logoff or shutdown on Windows. One implementation per
// operating system.

// Hands each request to the handler on the thread of the application object, which must exist.
// False when the requests cannot be caught.
bool onEndRequest(std::function<void(int request)> handler);

// Ends the process at once as the request would have ended it, had nobody caught it.
[[noreturn]] void endAsRequested(int request);
