#pragma once

#include <string>
#include <vector>

// A line of the benchmark table: the median ratio of two sides measured side
// by side in one run, its target and whether the target is met, with the
// median of each side beside it.
struct RatioFigure {
    std::string name;
    double ratio = 0;  // median over the pairs of measured / reference
    double measured = 0;  // median of the side that is judged
    double reference = 0;  // median of the side it is judged against
    double target = 0;  // the largest ratio that meets the target
    std::string unit;  // of the two medians
    // Shown as the percentage by which the measured side exceeds the
    // reference, rather than as a plain ratio.
    bool asExcessPercent = false;
};

// Prints the figure as one line of the table that scripts/benchmark.sh heads.
void PrintFigure(const RatioFigure& figure);

// The median of the samples; 0 when there are none.
double Median(std::vector<double> samples);
