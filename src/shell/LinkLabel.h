#pragma once

#include "shell/ElidingLabel.h"
#include "shell/ParkedFocus.h"

#include <QColor>
#include <QRect>
#include <QString>

// A label that reports a left-button release over it, with a hand cursor. Tab reaches it (a
// click does not focus it); focused, it shows a focus frame, Enter or Space report a release, and
// Ctrl+C asks for its text to be copied. Disabled with the focus, it keeps it (ParkedFocus).
class LinkLabel : public ElidingLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent);

    // For a screen reader a button named `name` (what a press copies), not a link named by its
    // text: its text may be a secret (then no tooltip shows it either).
    void presentAsButton(const QString &name, bool secret);
    bool pressesAsButton() const { return pressesAsButton_; }

Q_SIGNALS:
    void released();
    void copyRequested();

protected:
    void changeEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool pressesAsButton_ = false;
    ParkedFocus parkedFocus_{*this};
};

// A link label placed and dressed as makeLabel places and dresses a label.
LinkLabel *makeLinkLabel(QWidget *parent, const QString &name, QRect geometry, const QString &text, QColor textColour,
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
