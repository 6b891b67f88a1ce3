#include "shell/QtTexts.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

bool useChineseQtTexts(QCoreApplication &application)
{
    auto *translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), qtTextsFolder())) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
