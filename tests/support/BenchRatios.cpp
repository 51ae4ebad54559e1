/*
 * Runs Google Benchmark and prints comparisons between the figures it measured. TRatioRegistration
 * objects add to one shared list; RunBenchmarks merges default flags into the command line and
 * runs the benchmarks through a TRatioReporter. The reporter collects runs as they arrive and, in
 * Finalize, takes medians, divides them and compares the result with the goal. A missed goal is
 * only printed and does not change the exit code.
 */
#include "tests/support/BenchRatios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace vbench {
namespace {

// A function-local static is built on first use, so registrations at namespace scope can append to
// it in whatever order the files are initialised.
std::vector<TRatio> &Registered()
{
    static std::vector<TRatio> ratios;
    return ratios;
}

constexpr int DefaultRepetitions = 5;

std::string FigureName(const TFigure &AFigure)
{
    std::string name = AFigure.Benchmark;
    switch (AFigure.Kind) {
    case TFigure::TKind::Real:
        break;
    case TFigure::TKind::Cpu:
        name += " (CPU)";
        break;
    case TFigure::TKind::Counter:
        name += std::string(" ") + AFigure.Counter;
        break;
    }
    return name;
}

// The console table, then each ratio from the medians of the repetitions.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    TRatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &ARuns) override
    {
        ConsoleReporter::ReportRuns(ARuns);
        for (const Run &run : ARuns) {
            // The library also reports aggregates such as mean and median as runs; kept here, they
            // would count as extra repetitions and skew the median.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // The key leaves out options such as the repetition count, to match
            // TFigure::Benchmark: BM_Copy with argument 64 is stored under "BM_Copy/64".
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty())
                key += "/" + run.run_name.args;
            FRuns[key].push_back(run);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (Registered().empty())
            return;
        std::printf("\nRatios from the medians of each benchmark's repetitions:\n");
        for (const TRatio &ratio : Registered()) {
            double measured = 0;
            double baseline = 0;
            int repetitions = 0;
            // The check on the baseline also keeps the division below from dividing by zero.
            if (!Median(ratio.Measured, measured, repetitions) || !Median(ratio.Baseline, baseline, repetitions) ||
                baseline <= 0) {
                std::printf("  %s: not measured in this run\n", ratio.Label);
                continue;
            }
            const double value = measured / baseline;
            std::printf("  %s: %s %.3f %s / %s %.3f %s = %.2f", ratio.Label, FigureName(ratio.Measured).c_str(),
                        measured, ratio.Measured.Unit, FigureName(ratio.Baseline).c_str(), baseline,
                        ratio.Baseline.Unit, value);
            if (ratio.Goal > 0) {
                // A value of 1.80 against a goal of 2.00 meets an upper bound but misses a lower
                // one.
                const bool met = ratio.AtLeast ? value >= ratio.Goal : value <= ratio.Goal;
                std::printf(" (goal at %s %.2f: %s)", ratio.AtLeast ? "least" : "most", ratio.Goal,
                            met ? "met" : "NOT MET");
            }
            std::printf(", medians of %d\n", repetitions);
        }
        std::fflush(stdout);
    }

private:
    static double Value(const Run &ARun, const TFigure &AFigure, bool &AFound)
    {
        AFound = true;
        // The multiplier is the number of time units in a second. For microseconds it is 1e6, so
        // toMs is 0.001 and 250 us become 0.25 ms.
        const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(ARun.time_unit);
        switch (AFigure.Kind) {
        case TFigure::TKind::Real:
            return ARun.GetAdjustedRealTime() * toMs;
        case TFigure::TKind::Cpu:
            return ARun.GetAdjustedCPUTime() * toMs;
        case TFigure::TKind::Counter:
            if (const auto counter = ARun.counters.find(AFigure.Counter); counter != ARun.counters.end())
                return counter->second.value;
            break;
        }
        // Reached when the run lacks the named counter; Median then skips the run instead of
        // counting a zero.
        AFound = false;
        return 0;
    }

    // The median over the repetitions of AFigure; false when the benchmark did not run.
    bool Median(const TFigure &AFigure, double &AMedian, int &ACount) const
    {
        const auto runs = FRuns.find(AFigure.Benchmark);
        if (runs == FRuns.end())
            return false;
        std::vector<double> values;
        for (const Run &run : runs->second) {
            bool found = false;
            const double value = Value(run, AFigure, found);
            if (found)
                values.push_back(value);
        }
        if (values.empty())
            return false;
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        // An even count takes the mean of the two middle values: 1, 2, 4, 9 give 3.
        AMedian = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
        // One variable serves both figures of a ratio, so the larger count is printed: 5 and 3
        // repetitions show as 5.
        ACount = std::max(ACount, int(n));
        return true;
    }

    std::map<std::string, std::vector<Run>> FRuns;
};

} // namespace

TRatioRegistration::TRatioRegistration(std::vector<TRatio> ARatios)
{
    Registered().insert(Registered().end(), ARatios.begin(), ARatios.end());
}

int RunBenchmarks(int argc, char **argv, std::vector<std::string> ADefaults)
{
    // Medians need repetitions; a command line that names its own keeps them, as it keeps
    // any other flag it names.
    ADefaults.insert(ADefaults.begin(), "--benchmark_repetitions=" + std::to_string(DefaultRepetitions));
    std::vector<char *> args(argv, argv + argc);
    const auto named = [&args](const std::string &AFlag) {
        const std::string name = AFlag.substr(0, AFlag.find('='));
        return std::any_of(args.begin(), args.end(), [&name](const char *AArg) {
            return std::strncmp(AArg, name.c_str(), name.size()) == 0;
        });
    };
    // Of two defaults for one flag, the benchmark's own (the later) holds.
    std::map<std::string, std::string> defaults;
    for (const std::string &flag : ADefaults)
        if (!named(flag))
            defaults[flag.substr(0, flag.find('='))] = flag;
    // Defaults go right after the program name, ahead of the caller's arguments. The pointers lead
    // into the map's strings, so the map must stay unchanged while args is in use.
    for (auto &[name, flag] : defaults)
        args.insert(args.begin() + 1, flag.data());
    int count = int(args.size());
    // An argument vector ends in a null pointer that its count leaves out, hence the count is
    // taken first.
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    // Initialize removes the flags it knows and lowers count, so what remains after the program
    // name is unknown and stops the run.
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace vbench
