#include "shell/Accessibility.h"

#include "shell/Controls.h"
#include "shell/FramedWindow.h"
#include "shell/HintFieldAccessible.h"
#include "shell/LinkLabel.h"
#include "shell/NoticeWindow.h"

#include <QAccessibleWidget>

namespace {

class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget *window, QAccessible::Role role)
        : QAccessibleWidget(window, role)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return widget()->windowTitle(); // follows the title as it changes
        return QAccessibleWidget::text(kind);
    }
};

class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel *link)
        : QAccessibleWidget(link, QAccessible::Link)
    {
    }

    // Asked afresh: the interface may be made before the label is told it copies.
    QAccessible::Role role() const override
    {
        return link()->pressesAsButton() ? QAccessible::Button : QAccessible::Link;
    }

    QString text(QAccessible::Text kind) const override
    {
        // A name set on the label wins over its visible text, so a copied value need not be read
        // out.
        if (kind == QAccessible::Name)
            return link()->accessibleName().isEmpty() ? link()->text() : link()->accessibleName();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // Emitting the signal directly bypasses the widget's own handling of the disabled state,
        // hence the test.
        if (name == pressAction() && link()->isEnabled())
            Q_EMIT link()->released();
    }

private:
    LinkLabel *link() const { return static_cast<LinkLabel *>(widget()); }
};

QAccessibleInterface *controlAccessible(const QString &, QObject *object)
{
    if (auto *link = qobject_cast<LinkLabel *>(object))
        return new LinkAccessible(link);
    // Tested before FramedWindow, so a notice that is also a framed window is still announced as
    // an alert.
    if (auto *notice = qobject_cast<NoticeWindow *>(object))
        return new WindowAccessible(notice, QAccessible::AlertMessage);
    if (auto *window = qobject_cast<FramedWindow *>(object))
        return new WindowAccessible(window, QAccessible::Window);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(&controlAccessible), true);
    Q_UNUSED(installed);
    installHintFieldAccessibility();
}
