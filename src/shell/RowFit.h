#pragma once

class QWidget;

// How a control widens when its text needs more room than it has.
enum class RowGrowth {
    Aligned,     // from the side its text keeps to: a left-aligned text keeps its left edge
    AboutCentre, // equally to both sides
};

// Keeps a control's one-line text (a label's, a radio button's) whole on screen: whenever its
// text, face or scale leaves the control too narrow, it widens into the free space of its row, as
// far as nothing else of its window stands there, and goes back to its own width once the text
// fits again. A geometry that someone else gives it becomes its own width. An ElidingLabel that
// still lacks room elides its text. Calling it again for a control changes how it grows.
void fitToRow(QWidget *control, RowGrowth growth = RowGrowth::Aligned);
