#include "servers/CatalogueView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

CatalogueView::CatalogueView(QWidget *parent)
    : QTableView(parent)
{
    setTabKeyNavigation(false);
}

int CatalogueView::selectedRow() const
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void CatalogueView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    parkedFocus_.changed(*event);
}

bool CatalogueView::focusNextPrevChild(bool next)
{
    return !parkedFocus_.park() && QTableView::focusNextPrevChild(next);
}

bool CatalogueView::event(QEvent *event)
{
    // The Menu key; a right click reaches the viewport, not the view.
    if (event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        requestMenuForSelectedRow();
        return true;
    }
    return QTableView::event(event);
}

void CatalogueView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        requestMenuForSelectedRow();
        return;
    }
    const bool upOrDown = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (upOrDown && event->modifiers() == Qt::NoModifier && selectedRow() < 0 && model() && model()->rowCount() > 0) {
        // Nothing selected yet: the first arrow selects where the keyboard is, without moving on.
        const int row = currentIndex().isValid() ? currentIndex().row() : 0;
        selectRow(row);
        return;
    }
    QTableView::keyPressEvent(event);
}

void CatalogueView::requestMenuForSelectedRow()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QModelIndex index = model()->index(row, 0);
    scrollTo(index);
    const QRect rowRect = visualRect(index);
    Q_EMIT keyboardMenuRequested(viewport()->mapToGlobal(QPoint(rowRect.left(), rowRect.bottom()) + QPoint(3, 3)));
}
