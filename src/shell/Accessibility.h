#pragma once

// What Qt's own accessibility interfaces do not tell a screen reader about the controls: a window
// is a frame named by its title, a notice an alert whose description is its text, a link a link
// (a copyable value a button named for what it copies) that can be pressed, a hint field an entry
// named by its hint. Installed once, by the program at start, before its first window.
void installAccessibility();
