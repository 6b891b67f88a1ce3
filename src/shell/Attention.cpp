#include "shell/Attention.h"

#include "shell/AttentionCue.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

void cueUntilUserReturns(QWidget *window)
{
    startAttentionCue(window);
    // Ends when any window of the program becomes active, the waiting one or another.
    auto *watch = new QObject(window);
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, watch, [watch, window](QWindow *focus) {
        if (!focus)
            return;
        stopAttentionCue(window);
        watch->deleteLater();
    });
}
