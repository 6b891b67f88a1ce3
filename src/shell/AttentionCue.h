#pragma once

class QWidget;

// The desktop's sign that a window waits for the user: the taskbar button flashes on Windows, the
// window manager's urgency hint is set on X, and on Wayland the window asks for activation, which
// the compositor shows as its cue (urgent, "is ready"). The cue lasts until stopAttentionCue, or
// on Wayland until the compositor ends it.
void startAttentionCue(QWidget *window);
void stopAttentionCue(QWidget *window);
