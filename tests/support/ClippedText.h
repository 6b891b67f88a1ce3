#pragma once

#include <QSet>
#include <QStringList>

class QWidget;

// The controls of a shown window whose text the user cannot see whole, one line each: labels,
// buttons, radio buttons and check boxes, line edits (their shown text), group box titles. A text
// is cut when, laid out with the control's font, word wrap and alignment, it needs more room than
// the control's contents rectangle (one line: its advance across, its ink up and down), reaches
// past a parent, or lies partly under a control stacked above it (wholly under one, it is hidden,
// not cut). A label that elides its text is whole when the elision is in the middle, fits, and the
// whole text is its accessible name (a copy button keeps its own) and its tooltip; for the labels
// named in secrets the tooltip must stay empty instead.
QStringList clippedTexts(const QWidget &window, const QSet<QString> &secrets = {});
