#include "context/SendOrNotify.h"

#include "context/AppContext.h"
#include "shell/Notice.h"

#include <QPointer>
#include <QWidget>

void sendOrNotify(AppContext &context, const QByteArray &request, const QString &failure, QWidget *window,
                  const std::function<void()> &restore)
{
    if (context.sendRequest(request))
        return;
    const QPointer<QWidget> alive(window);
    showNotice(context, failure);
    if (alive)
        restore();
}
