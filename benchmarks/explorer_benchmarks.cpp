// The explorer's own work measured in process, off screen, on the simulated
// driver. Each benchmark times the two sides of one figure in turns (see
// SideBySide); the figure is the median over its repetitions of the ratio of
// the two. Benchmark flags given on the command line are passed on.

#include "DriverLibrary.h"
#include "Figures.h"
#include "RepetitionRecorder.h"
#include "driver/GPIBInterface.h"
#include "platform/Application.h"
#include "platform/MessageDialog.h"
#include "platform/testing/User.h"
#include "ui/measure_GPIB.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct FigureOfBenchmark {
    std::string name;
    std::string benchmark;
    double target;
    std::string unit;
    double unitsPerSecond;
    bool asExcessPercent = false;
};

const std::vector<FigureOfBenchmark> Figures = {
    {"ListGPIB time per node, 32 boards / 8 boards", "TreeBuildPerNode", 1.30, "us/node", 1e6},
    {"click on the last instrument / its driver calls", "ClickOnLastInstrument", 1.05, "ms", 1e3},
    {"start-up work above its driver calls, timed bus", "StartUpWork", 1.02, "ms", 1e3, true},
};

// A box means the bench or the driver is broken, and no figure would mean
// anything.
void FailOnBox(TMessageBoxKind, const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "explorer_benchmarks: unexpected box %s: %s\n", caption.c_str(), text.c_str());
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments{argv[0]};
    std::string repetitions = "--benchmark_repetitions=21";
    arguments.push_back(repetitions.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    SetMessageBoxPresenter(FailOnBox);
    if (!HeldDriverLibrary()) {
        std::fprintf(stderr, "explorer_benchmarks: no usable %s on the library search path\n", gpib::LibraryFileName);
        return 1;
    }
    Application::Initialize();
    Application::SetTitle("Vostrel");
    Application::CreateForm(Form1);
    User::ShowAndWait(*Form1);

    RepetitionRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    for (const FigureOfBenchmark& figure : Figures) {
        std::vector<double> ratios;
        std::vector<double> measured;
        std::vector<double> reference;
        for (const RepetitionRecorder::Sides& sides : recorder.Repetitions(figure.benchmark)) {
            ratios.push_back(sides.measured / sides.reference);
            measured.push_back(sides.measured * figure.unitsPerSecond);
            reference.push_back(sides.reference * figure.unitsPerSecond);
        }
        if (!ratios.empty())
            PrintFigure({figure.name, Median(ratios), Median(measured), Median(reference), figure.target, figure.unit,
                         figure.asExcessPercent});
    }
    benchmark::Shutdown();
    return recorder.AnyFailed() ? 1 : 0;
}
