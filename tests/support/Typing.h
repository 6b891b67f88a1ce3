#pragma once

#include <QString>

class QWidget;

// Types text into a widget one character at a time, as key presses that carry the character.
void typeText(QWidget *widget, const QString &text);
// Empties a field the way a user does: select all, then Delete.
void eraseAll(QWidget *widget);
