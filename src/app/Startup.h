#pragma once
class QApplication;
namespace app {
// Runs the program: the start-up (before the main window is shown), the event loop, the close
// sequence. Returns the exit code.
//
// Start-up probe (scripts/time-startup): with QNF22_STARTUP_PROBE=1 in the environment the splash
// does its work without being shown, every message is answered OK and every other window with its
// default button (or closed), each written on standard error, the taxpayer dialog opens its first
// taxpayer, and once the main window is on screen the program writes
// "startup-ms <n>" (from the start of main) on standard error and leaves through its close sequence.
int run(QApplication& app);
// Marks the start of the process for the probe; main() calls it first.
void markProcessStart();
// Begins the start's connections to the installation's server, when it is on one (nothing on files);
// main() calls it before the application is made, its threads after the heap's reserve is taken.
void beginServerConnections();
}  // namespace app
