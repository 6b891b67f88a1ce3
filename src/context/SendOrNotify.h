#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class AppContext;
class QWidget;

// Sends a request; when it could not be sent, shows the failure notice and then, if the window
// still exists (the notice's wait may delete it), restores the window's controls.
void sendOrNotify(AppContext &context, const QByteArray &request, const QString &failure, QWidget *window,
                  const std::function<void()> &restore);
