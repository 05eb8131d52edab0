// main() of the benchmark program: an offscreen QApplication, the program's quiet service, then Google
// Benchmark. Run without a filter, every benchmark runs to its end: a message box is answered at once
// by the quiet service, and a window shown modally by other means (a Qt dialog's own exec) is closed
// as soon as it appears, its title told on the error output.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "BenchRoot.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchsupport::restaurarSilencio();
    // A modal window runs an event loop of its own: this timer runs inside it and closes the window.
    QTimer guardia;
    QObject::connect(&guardia, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            std::fprintf(stderr, "closed a modal window: %s\n", qPrintable(w->windowTitle()));
            w->close();
        }
    });
    guardia.start(50);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
