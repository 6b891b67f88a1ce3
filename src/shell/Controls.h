#pragma once

#include "shell/ElidingLabel.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

class QGroupBox;

// Text colour of the links of every window.
inline const QColor linkColour{100, 143, 247};

// Factories for the controls that every window is built from. Each control gets the given
// name as its objectName and the given geometry in its parent's coordinates.

// A filled rectangle (picture box).
QWidget *makePictureBox(QWidget *parent, const QString &name, QRect geometry, QColor fill);

// A transparent label that shows its text as plain text, never as rich text. A one-line text that
// does not fit widens it into the free space of its row, or failing that is elided (RowFit).
QLabel *makeLabel(QWidget *parent, const QString &name, QRect geometry, const QString &text, QColor textColour,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Names, places and dresses a new label of any kind as makeLabel does its own; the factories of
// every kind of label use it.
void placeLabel(ElidingLabel &label, const QString &name, QRect geometry, const QString &text, QColor textColour,
                Qt::Alignment alignment);

// A group box with the given title.
QGroupBox *makeGroup(QWidget *parent, const QString &name, QRect geometry, const QString &title);

// An action button: black text on RGB(100,143,247), RGB(97,93,238) under the pointer or pressed;
// focused from the keyboard it shows a focus frame (ActionButton).
QPushButton *makeActionButton(QWidget *parent, const QString &name, QRect geometry, const QString &caption);

// Sets a widget's background fill (a picture box's colour, an outline's colour).
void setFill(QWidget *widget, QColor fill);
// Sets a widget's text colour.
void setTextColour(QWidget *widget, QColor colour);
