#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// A program of the system folder (Windows) that this client started, watched while it runs.
class SystemProgramRun {
public:
    SystemProgramRun(void *process, unsigned long processId)
        : process_(process)
        , processId_(processId)
    {
    }
    ~SystemProgramRun();
    SystemProgramRun(const SystemProgramRun &) = delete;
    SystemProgramRun &operator=(const SystemProgramRun &) = delete;

    bool runs() const;
    // Brings its window forward, where Windows lets this client do so.
    void bringForward() const;

private:
    void *process_; // held open, so that its id is not given to another process meanwhile
    unsigned long processId_;
};

// Starts a program of the system folder with the arguments, never one that a search for its name
// finds first (in the current folder, on the PATH); it runs on after the client ends. Nothing when
// it could not be started.
std::unique_ptr<SystemProgramRun> startSystemProgram(const QString &fileName, const QStringList &arguments);
