#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What the screen of a server shows at one moment.
struct ScreenView {
    enum class Kind { Desktop, Installing, NoSystem };
    Kind kind = Kind::Desktop;
    QString system; // installed or being installed
    QString stateText;
    QString remoteAddress;
    QDateTime now;
    int installPercent = 0; // while installing
};

// Renders the screen as an 800 x 600 JPEG. Needs a QGuiApplication (fonts).
QByteArray renderScreenshot(const ScreenView &view);
