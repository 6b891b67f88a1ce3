#pragma once

class QWidget;

// Gives the window the login window's size and its visible texts, in the faces and sizes the
// client gives them, and nothing else (no network, no converter, no styling).
void placeLoginTexts(QWidget &window);
