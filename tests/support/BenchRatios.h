#pragma once

#include <string>
#include <vector>

// What every benchmark prints after its table: each of its figures as a ratio to the bare
// baseline measured in the same run, from the medians of the repetitions, with the goal and
// whether the run meets it. One run of one command says whether a goal holds.
namespace vbench {

// One figure of a benchmark: its real time per iteration in milliseconds, its CPU time
// (the benchmark's own thread, or the process with MeasureProcessCPUTime) in milliseconds,
// or one of its counters.
struct TFigure
{
    enum class TKind
    {
        Real,
        Cpu,
        Counter,
    };

    const char *Benchmark;             // the name before the options, with any "/arg"
    TKind Kind = TKind::Real;
    const char *Counter = nullptr;     // for TKind::Counter
    const char *Unit = "ms";           // how the value is printed
};

struct TRatio
{
    const char *Label;
    TFigure Measured;
    TFigure Baseline;
    double Goal = 0;       // 0: none
    bool AtLeast = false;  // the goal is a lower bound (a speed-up) rather than an upper one
};

// Registers ratios for RunBenchmarks to print; one object per benchmark file, at namespace
// scope, as the benchmarks themselves register.
class TRatioRegistration
{
public:
    TRatioRegistration(std::vector<TRatio> ARatios);
};

// Runs the registered benchmarks (five repetitions each unless the command line or the
// benchmark says otherwise), prints the table and then the ratios. Returns main()'s result.
// ADefaults are further Google Benchmark flags ("--benchmark_x=y") that hold unless the
// command line names the same flag.
int RunBenchmarks(int argc, char **argv, std::vector<std::string> ADefaults = {});

} // namespace vbench
