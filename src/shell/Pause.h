#pragma once

// Waits interval units while dispatching the events that arrive meanwhile. Unit 0 milliseconds,
// 1 seconds, 2 minutes, 3 hours; any other unit is that many milliseconds. Never spins.
bool pauseWithEvents(int interval, int unit = 0);
