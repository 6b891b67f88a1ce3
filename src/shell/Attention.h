#pragma once

class QWidget;

// Gives the shown window the desktop's attention cue until a window of the program becomes the
// active window again: for a window that opens while the user works in another program.
void cueUntilUserReturns(QWidget *window);
