#pragma once

class QCoreApplication;
class QString;

// Makes Qt draw its own texts (the entry fields' edit menu, the standard dialogs) in Simplified
// Chinese, whatever the system's language: loads Qt's qtbase_zh_CN.qm from qtTextsFolder() and
// installs it in the application. False when the file cannot be loaded; Qt then speaks English.
bool useChineseQtTexts(QCoreApplication &application);

// Where Qt's translations are: Qt's own folder on Linux (Debian's qt6-translations-l10n), the
// program's folder on Windows, where they are shipped beside the program.
QString qtTextsFolder();
