#pragma once

class CatalogueView;
class QAction;
class QMenu;
class QWidget;

// The catalogue list's row menu 管理 and its one item.
struct RowMenu {
    QMenu *menu = nullptr;
    QAction *activateRow = nullptr; // 开通选中的服务器类型
};

// Builds the row menu of the window's list. It opens under the pointer over a row, or from the
// keyboard beside the selected row with its item ready for Enter.
RowMenu makeRowMenu(QWidget &window, CatalogueView &list);
