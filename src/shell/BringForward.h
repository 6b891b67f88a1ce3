#pragma once

class QWidget;

// Brings an open window forward (out of the taskbar when minimised) and activates it; false when
// it is not open (a closed one may still await deletion).
bool bringForward(QWidget *window);

// Shows a new window and activates it.
void showOpened(QWidget *window);
