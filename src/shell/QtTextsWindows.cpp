#include "shell/QtTexts.h"

#include <QCoreApplication>
#include <QString>

QString qtTextsFolder()
{
    return QCoreApplication::applicationDirPath();
}
