#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class QObject;

// A child program run without waiting for it (Linux): the GUI thread keeps painting meanwhile.

struct ChildEnd {
    bool started = false;  // false: the program could not be started
    bool finished = false; // false: it still ran when its time was up
    bool bySignal = false;
    int exitCode = 0;
    QByteArray output; // what it wrote on its standard output
};

enum class AtLimit {
    endIt,   // the child and every process it started are killed
    letItRun // the child runs on (a program it opened lives in it) and is reaped when it ends
};

// Starts the program in a process group of its own and calls onEnd once, on receiver's thread,
// when it ends, cannot start or outlives the limit; nothing is called once receiver is gone.
void runChild(const QString &program, const QStringList &arguments, std::chrono::milliseconds limit, AtLimit atLimit,
              QObject *receiver, std::function<void(const ChildEnd &)> onEnd);
