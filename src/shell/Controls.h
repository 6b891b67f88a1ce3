#pragma once

#include "shell/ElidingLabel.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

// Text colour of the links of every window.
inline const QColor linkColour{100, 143, 247};

// Factories for the controls that every window is built from. Each control gets the given
// name as its objectName and the given geometry in its parent's coordinates.

// A filled rectangle (picture box).
QWidget *makePictureBox(QWidget *parent, const QString &name, QRect geometry, QColor fill);

// A transparent label that shows its text as plain text, never as rich text. A one-line text that
// does not fit widens it into the free space of its row, or failing that is elided (RowFit).
QLabel *makeLabel(QWidget *parent, const QString &name, QRect geometry, const QString &text,
                  QColor textColour, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// An action button: black text on RGB(100,143,247), RGB(97,93,238) under the pointer or pressed;
// focused from the keyboard it shows a focus frame (ActionButton).
QPushButton *makeActionButton(QWidget *parent, const QString &name, QRect geometry, const QString &caption);

// A label that reports a left-button release over it, with a hand cursor. Tab reaches it (a
// click does not focus it); focused, it shows a focus frame, Enter or Space report a release, and
// Ctrl+C asks for its text to be copied.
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
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool pressesAsButton_ = false;
};

LinkLabel *makeLinkLabel(QWidget *parent, const QString &name, QRect geometry, const QString &text,
                         QColor textColour, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Sets a widget's background fill (a picture box's colour, an outline's colour).
void setFill(QWidget *widget, QColor fill);
// Sets a widget's text colour.
void setTextColour(QWidget *widget, QColor colour);
