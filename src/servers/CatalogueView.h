#pragma once

#include "shell/ParkedFocus.h"

#include <QTableView>

// The catalogue list as the keyboard uses it: Tab leaves it (it does not walk its cells), the
// first Up or Down selects the row the keyboard is on, and the Menu key or Shift+F10 ask for the
// selected row's context menu; with no row selected they do nothing. Disabled with the focus (an
// activation waits), it keeps it (ParkedFocus).
class CatalogueView : public QTableView {
    Q_OBJECT
public:
    explicit CatalogueView(QWidget *parent);

    // The selected row, -1 when none is.
    int selectedRow() const;

Q_SIGNALS:
    // The context menu asked for from the keyboard: where it opens, beside the selected row.
    void keyboardMenuRequested(QPoint globalPosition);

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void requestMenuForSelectedRow();

    ParkedFocus parkedFocus_{*this};
};
