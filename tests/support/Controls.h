#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

// Tests find a window's controls as a screen reader or a user does: by their objectName, among
// the window's own controls. The windows opened from it (its child windows, not its popup menus)
// hold controls of their own and are not searched.
namespace controls_detail {
inline bool isOwnWindow(const QObject *object)
{
    const auto *widget = qobject_cast<const QWidget *>(object);
    return widget && widget->isWindow() && widget->windowType() != Qt::Popup;
}

inline void collect(const QObject *parent, const QString &name, QList<QObject *> &found)
{
    for (QObject *child : parent->children()) {
        if (isOwnWindow(child))
            continue;
        if (child->objectName() == name)
            found.append(child);
        collect(child, name, found);
    }
}

inline QList<QObject *> controlsNamed(const QObject *root, const char *objectName)
{
    QList<QObject *> found;
    if (root)
        collect(root, QString::fromUtf8(objectName), found);
    return found;
}
} // namespace controls_detail

// The one control called objectName under root, of type T. A control that is missing, named
// twice or of another type throws, with what was wrong: the test fails there (gtest reports the
// exception) instead of crashing on a null control. No test framework is needed, so the fuzz
// targets and benchmarks that drive windows find controls the same way.
template<class T> T *control(const QObject *root, const char *objectName)
{
    const QList<QObject *> found = controls_detail::controlsNamed(root, objectName);
    T *typed = found.size() == 1 ? qobject_cast<T *>(found.front()) : nullptr;
    if (typed)
        return typed;
    const std::string where = root ? root->objectName().toStdString() : std::string("no window");
    const std::string fault = found.isEmpty()    ? "no control"
                              : found.size() > 1 ? "more than one control"
                                                 : "a control of another type";
    const std::string message = where + " has " + fault + " called " + objectName + " (asked for a "
                                + T::staticMetaObject.className() + ")";
    throw std::runtime_error(message);
}

// True when root has a control called objectName (for controls that exist only at times).
inline bool hasControl(const QObject *root, const char *objectName)
{
    return !controls_detail::controlsNamed(root, objectName).isEmpty();
}
