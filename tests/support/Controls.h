#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

// Finds the control that root holds under objectName, as a screen reader or a user finds it by
// its name. A control that is missing, or of another type, fails the test that asked for it.
template<typename T> T *control(const QObject *root, const char *objectName)
{
    T *found = root ? root->findChild<T *>(QString::fromUtf8(objectName)) : nullptr;
    if (!found)
        throw std::runtime_error(std::string("no control named ") + objectName);
    return found;
}
