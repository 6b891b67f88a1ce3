#pragma once

class QWindow;

// Asks the Wayland compositor to activate the window with an xdg-activation token of the client's
// own: Qt asks only while one of its windows has the focus, and a program in the background gets
// the compositor's cue for it this way (urgent, "is ready"). False where there is no Wayland
// connection or the compositor has no xdg-activation; the answer comes later, or never.
bool askWaylandActivation(QWindow *window);
