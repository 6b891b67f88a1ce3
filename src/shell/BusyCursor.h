#pragma once

#include <chrono>

// The busy cursor over the program's windows while something it started gets going: shown until
// endBusyCursor or for atMost, whichever comes first; showing it again restarts the time.
void showBusyCursor(std::chrono::milliseconds atMost);
void endBusyCursor();
