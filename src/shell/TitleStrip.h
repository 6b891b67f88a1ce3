#pragma once

class QWidget;

// Makes the strip act as the window's title bar. A left-button press moves the window: the window
// system's own move where it offers one, else the window follows the pointer until the button is
// released. A right-click opens the window's system menu where the desktop has one.
void installTitleStrip(QWidget *strip, QWidget *window);
