// The main of the benchmarks without one of their own: an application object on the offscreen
// platform (unless another one is asked for), then the benchmarks given on the command line; the
// program fails when one of them failed.
#include "RunBenchmarks.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = orv::bench::RunBenchmarks(argc, argv);
    // Benchmarks keep their windows in function statics, which would be destroyed after the
    // application object, where a widget can no longer be destroyed. Everything a run reports is
    // written by now: leave without those destructors.
    std::fflush(nullptr);
    std::_Exit(result);
}
