#pragma once

class QWidget;

// Makes a left-button press on the strip move the window: the window system's own move where
// it offers one, else the window follows the pointer until the button is released.
void installTitleDrag(QWidget *strip, QWidget *window);
