#pragma once

#include <QList>

class QRadioButton;

// Makes radio buttons one group for the keyboard: Tab enters the group at its checked button,
// and the arrow keys check and focus the next (Right, Down) or the previous (Left, Up) button in
// the given order, wrapping at the ends, as a click would.
void makeRadioGroupKeys(const QList<QRadioButton *> &buttons);
