#pragma once

// Makes SIGINT and SIGTERM end the application's event loop (QCoreApplication::quit) through a
// self-pipe, so the program exits cleanly. Call once, after the application object exists.
bool quitOnTerminationSignals();
