#pragma once
class QApplication;
namespace app {
// Runs the program: start-up, the event loop, the close sequence. Returns the exit code.
int run(QApplication& app);
}  // namespace app
