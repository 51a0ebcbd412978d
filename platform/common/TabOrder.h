#pragma once

#include <span>
#include <vector>

struct TControlDefinition;

// Whether the Tab key stops at the control: it has a place in the tab order
// and is of a kind that takes the focus (labels and panels never do).
bool TakesTabStop(const TControlDefinition& control);

// The controls in the order the Tab key visits them: those with a place in
// the tab order by it, ties in stored order, then the others in stored order.
std::vector<const TControlDefinition*> InTabOrder(std::span<const TControlDefinition> controls);
