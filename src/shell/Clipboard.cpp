#include "shell/Clipboard.h"

#include "shell/ClipboardSecret.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {
// The secret copied last, and the timer that ends its stay: one a process, as the clipboard is.
QString lastSecret;           // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
QPointer<QTimer> secretTimer; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

QTimer &timerOfTheSecret()
{
    if (!secretTimer) {
        secretTimer = new QTimer(QGuiApplication::instance());
        secretTimer->setSingleShot(true);
        QObject::connect(secretTimer, &QTimer::timeout, secretTimer, clearSecretFromClipboard);
    }
    return *secretTimer;
}
} // namespace

void copyToClipboard(const QString &text, bool secret, std::chrono::milliseconds lifetime)
{
    auto *mime = new QMimeData;
    mime->setText(text);
    if (secret)
        markAsSecret(*mime);
    QGuiApplication::clipboard()->setMimeData(mime);
    if (secret) {
        lastSecret = text;
        timerOfTheSecret().start(lifetime);
    }
}

void clearSecretFromClipboard()
{
    const QString secret = std::exchange(lastSecret, QString());
    if (secretTimer)
        secretTimer->stop();
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!secret.isEmpty() && clipboard->text() == secret)
        clipboard->clear();
}
