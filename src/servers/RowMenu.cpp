#include "servers/RowMenu.h"

#include "servers/CatalogueView.h"

#include <QMenu>

RowMenu makeRowMenu(QWidget &window, CatalogueView &list)
{
    auto *menu = new QMenu(QStringLiteral("管理"), &window);
    menu->setObjectName(QStringLiteral("管理"));
    menu->setAccessibleName(QStringLiteral("管理"));
    QAction *activateRow = menu->addAction(QStringLiteral("开通选中的服务器类型"));
    activateRow->setObjectName(QStringLiteral("开通选中的服务器类型"));
    // The view has already selected the row under the pointer when the menu is asked for.
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&list, &QWidget::customContextMenuRequested, menu, [menu, view = &list](QPoint position) {
        menu->popup(view->viewport()->mapToGlobal(position) + QPoint(3, 3));
    });
    QObject::connect(&list, &CatalogueView::keyboardMenuRequested, menu, [menu, activateRow](QPoint globalPosition) {
        if (menu->isVisible())
            return;
        menu->popup(globalPosition);
        menu->setActiveAction(activateRow);
    });
    return {.menu = menu, .activateRow = activateRow};
}
