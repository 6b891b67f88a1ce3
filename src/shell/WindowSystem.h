#pragma once

// Whether the compositor decides where windows stand (Wayland): there a program cannot place its
// windows, and only an activation request can bring one forward.
bool compositorPlacesWindows();
