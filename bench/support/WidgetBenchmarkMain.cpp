// The main of the benchmarks that drive widgets: an application object on the offscreen
// platform (unless another one is asked for), then the benchmarks given on the command line.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Benchmarks keep their windows in function statics, which would be destroyed after the
    // application object, where a widget can no longer be destroyed. Everything a run reports is
    // written by now: leave without those destructors.
    std::fflush(nullptr);
    std::_Exit(0);
}
