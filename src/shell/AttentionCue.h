#pragma once

class QWidget;

// The desktop's sign that a window waits for the user: the taskbar button flashes on Windows, the
// window manager's urgency hint is set on X. The cue lasts until stopAttentionCue.
void startAttentionCue(QWidget *window);
void stopAttentionCue(QWidget *window);
