#pragma once

#include <QCoreApplication>
#include <QString>

// The name of this process's connection file in the cache folder.
inline QString thisProcessFile()
{
    return QStringLiteral("dialvps-server-%1.rdp").arg(QCoreApplication::applicationPid());
}
