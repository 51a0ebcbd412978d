/*
 * Formats benchmark ratios as table lines with a verdict, and computes the medians such figures
 * are made of.
 */
#include "Figures.h"

#include <algorithm>
#include <cstdio>

void PrintFigure(const RatioFigure& figure)
{
    char measured[32];
    char target[32];
    // A ratio of 1.034 against a target of 1.05 is shown as "3.40 %" and "<= 5 %".
    if (figure.asExcessPercent) {
        std::snprintf(measured, sizeof measured, "%.2f %%", (figure.ratio - 1) * 100);
        std::snprintf(target, sizeof target, "<= %.0f %%", (figure.target - 1) * 100);
    } else {
        std::snprintf(measured, sizeof measured, "%.3f", figure.ratio);
        std::snprintf(target, sizeof target, "<= %.2f", figure.target);
    }
    // The verdict compares the unrounded values, so a printed ratio can look equal to its target
    // and still say NO. A ratio of 0, which Median gives for no samples, also counts as missed.
    std::printf("%-50s %9s %9s  %-4s %.4g / %.4g %s\n", figure.name.c_str(), measured, target,
                figure.ratio > 0 && figure.ratio <= figure.target ? "yes" : "NO", figure.measured, figure.reference,
                figure.unit.c_str());
    std::fflush(stdout);
}

double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    // {3, 1, 2} gives 2; {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5.
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}
