#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// A file that this run writes and keeps open until it removes it: while it is held, another
// running client's sweep of the files that ended runs left behind passes it by. One
// implementation per operating system.
class HeldFile {
public:
    // Writes the bytes as an owner-only file at the path, replacing a regular file there at once.
    // Anything else at the path (a link, a folder, a device) is refused and left as it is: the
    // file is never written through a link. Null when refused or when it could not be written.
    static std::unique_ptr<HeldFile> write(const QString &path, const QByteArray &bytes);
    // Removes the file, unless the path has come to name another file meanwhile, and lets it go.
    ~HeldFile();
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

    QString path() const { return path_; }

private:
    HeldFile(QString path, qintptr handle);

    QString path_;
    qintptr handle_;
};

// Removes the regular file at the path unless a running program holds it: what a run that ended
// without its clean-up (a crash, a kill) left behind.
void removeUnlessHeld(const QString &path);
