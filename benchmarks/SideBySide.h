#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>

// The two sides of a figure, measured in turns within every iteration of one
// benchmark, so that whatever load the machine carries at a moment falls on
// both alike. Report() leaves each side's mean per iteration in the counters
// "measured" and "reference", where RepetitionRecorder finds them.
class SideBySide {
public:
    // The wall-clock seconds the work takes.
    template <class Work> static double Seconds(Work&& work)
    {
        const auto start = std::chrono::steady_clock::now();
        std::forward<Work>(work)();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Runs both sides once, each returning what it measured, in an order that
    // swaps from call to call so that neither side always runs in the other's
    // wake.
    template <class Measured, class Reference> void InTurn(Measured&& measured, Reference&& reference)
    {
        if (measuredFirst_) {
            measured_ += measured();
            reference_ += reference();
        } else {
            reference_ += reference();
            measured_ += measured();
        }
        measuredFirst_ = !measuredFirst_;
    }

    void Report(benchmark::State& state) const
    {
        state.counters["measured"] = benchmark::Counter(measured_, benchmark::Counter::kAvgIterations);
        state.counters["reference"] = benchmark::Counter(reference_, benchmark::Counter::kAvgIterations);
    }

private:
    double measured_ = 0;
    double reference_ = 0;
    bool measuredFirst_ = true;
};
