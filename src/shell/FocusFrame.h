#pragma once

#include <QColor>

class QWidget;

// Paints, from the widget's paint event, a dotted frame in the given colour while the widget has
// the focus and its window was last focused from the keyboard. The style's own focus rectangle
// is faint, and a fill hides it.
void paintFocusFrame(QWidget *widget, QColor colour);
