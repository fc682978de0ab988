// The run of the benchmark library's benchmarks, as every program of bench/ runs them: one that
// fails (SkipWithError: its input missing, a check of what it did not met) is said again after
// the report and ends the program in failure, so that a script running the benchmarks sees it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace orv::bench {

// The reporter the flags ask for (the console's unless told otherwise), which also keeps the
// benchmarks that failed.
class FailureKeepingReporter : public benchmark::BenchmarkReporter
{
public:
    FailureKeepingReporter() : m_shown(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context &context) override
    {
        m_shown->SetOutputStream(&GetOutputStream());
        m_shown->SetErrorStream(&GetErrorStream());
        return m_shown->ReportContext(context);
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                m_failures.push_back(run.benchmark_name() + ": " + run.error_message);
        }
        m_shown->ReportRuns(runs);
    }

    void Finalize() override { m_shown->Finalize(); }

    const std::vector<std::string> &Failures() const { return m_failures; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_shown;
    std::vector<std::string> m_failures;
};

// Takes the library's flags out of the command line; false, said, for an argument it does not know.
inline bool TakeBenchmarkArguments(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

// Runs the benchmarks the flags name: 0 when every one ran through, else 1, each failure said on
// the error channel.
inline int RunGivenBenchmarks()
{
    FailureKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    for (const std::string &failure : reporter.Failures())
        std::fprintf(stderr, "benchmark failed: %s\n", failure.c_str());
    return reporter.Failures().empty() ? 0 : 1;
}

// Both: 1 for an unknown argument or a benchmark that failed.
inline int RunBenchmarks(int &argc, char **argv)
{
    return TakeBenchmarkArguments(argc, argv) ? RunGivenBenchmarks() : 1;
}

} // namespace orv::bench
