#include "shell/QtTexts.h"

#include <QLibraryInfo>
#include <QString>

QString qtTextsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
