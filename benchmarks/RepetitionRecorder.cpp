/*
 * Collects the measured and reference counters of each benchmark repetition as the library reports
 * them, and keeps them by benchmark name for later lookup. A failed run is printed and remembered
 * but adds no repetition.
 */
#include "RepetitionRecorder.h"

#include <cstdio>

namespace {

double CounterOf(const benchmark::BenchmarkReporter::Run& run, const char* name)
{
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0 : found->second.value;
}

}  // namespace

bool RepetitionRecorder::ReportContext(const Context&)
{
    // True tells the library to go on and run the benchmarks; the context itself is not printed.
    return true;
}

void RepetitionRecorder::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // The function name lacks suffixes such as "/iterations:100", so variants of one function
        // with different arguments gather under a single key.
        const std::string& name = run.run_name.function_name;
        if (run.error_occurred) {
            std::fprintf(stderr, "%s failed: %s\n", name.c_str(), run.error_message.c_str());
            // Stays set once any run has failed, whatever succeeds later.
            anyFailed_ = true;
        } else if (run.run_type == Run::RT_Iteration) {
            // Only real iterations are kept. The library also reports aggregates such as mean and
            // median, which would otherwise count as further samples.
            repetitions_[name].push_back({CounterOf(run, "measured"), CounterOf(run, "reference")});
        }
    }
}

std::vector<RepetitionRecorder::Sides> RepetitionRecorder::Repetitions(const std::string& benchmark) const
{
    const auto found = repetitions_.find(benchmark);
    return found == repetitions_.end() ? std::vector<Sides>{} : found->second;
}

bool RepetitionRecorder::AnyFailed() const
{
    return anyFailed_;
}
