#pragma once

#include <QMetaObject>

class AppContext;

// Cleans up after runs of the client: on its creation what ended runs left behind (their
// connection files), and while it lives, this run's end tasks (the secret it copied taken off the
// clipboard among them) however the program ends: by a request from outside (the process then
// ends as the request would have ended it), when the application quits (a logoff on Windows ends
// it so), and when a library ends the process with exit() (Qt does when the X connection is lost,
// at a logout). One at a time; after the application object, before the windows.
class RunCleanUp {
public:
    explicit RunCleanUp(AppContext &context);
    ~RunCleanUp();
    RunCleanUp(const RunCleanUp &) = delete;
    RunCleanUp &operator=(const RunCleanUp &) = delete;

private:
    QMetaObject::Connection quitting_;
};
