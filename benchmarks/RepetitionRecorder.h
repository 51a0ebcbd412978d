#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Keeps the two sides (see SideBySide) of every repetition of every benchmark,
// so that figures can be computed from them once the run is over. It prints
// nothing but the errors of failed benchmarks.
class RepetitionRecorder : public benchmark::BenchmarkReporter {
public:
    struct Sides {
        double measured = 0;  // seconds per iteration
        double reference = 0;  // seconds per iteration
    };

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    // One entry for each repetition of the benchmark; none when it did not run.
    std::vector<Sides> Repetitions(const std::string& benchmark) const;

    bool AnyFailed() const;

private:
    std::map<std::string, std::vector<Sides>> repetitions_;
    bool anyFailed_ = false;
};
