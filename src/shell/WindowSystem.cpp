#include "shell/WindowSystem.h"

#include <QGuiApplication>

bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
