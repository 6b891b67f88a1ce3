#pragma once

#include <QPoint>

// Clicks the left mouse button at a point of the screen as a person does: through the window
// system, whose input queue the program reads, not as an event sent straight to a widget.
// Returns once the click is in that queue, without turning the event loop.
bool clickOnScreen(QPoint at);
