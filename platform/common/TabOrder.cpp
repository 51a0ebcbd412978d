/*
 * Decides which controls Tab stops at and sorts a window's controls by tab order.
 */
#include "platform/common/TabOrder.h"

#include "platform/FormDefinition.h"

#include <algorithm>
#include <climits>

bool TakesTabStop(const TControlDefinition& control)
{
    const bool focusable = control.kind == TControlKind::Button || control.kind == TControlKind::Memo ||
                           control.kind == TControlKind::TreeView;
    return focusable && control.tabOrder != NoTabStop;
}

std::vector<const TControlDefinition*> InTabOrder(std::span<const TControlDefinition> controls)
{
    // These point into the caller's span, so the definitions must outlive the result.
    std::vector<const TControlDefinition*> order;
    for (const TControlDefinition& control : controls)
        order.push_back(&control);
    // NoTabStop sorts as INT_MAX, to the end: orders 2, none, 0 become 0, 2, none. The stable sort
    // keeps equal orders as stored.
    std::ranges::stable_sort(order, {}, [](const TControlDefinition* control) {
        return control->tabOrder == NoTabStop ? INT_MAX : control->tabOrder;
    });
    return order;
}
