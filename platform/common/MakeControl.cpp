/*
 * Turns a control definition into the matching control object, chosen by its kind alone; the
 * caller owns the result.
 */
#include "platform/common/MakeControl.h"

#include "platform/FormDefinition.h"
#include "platform/TButton.h"
#include "platform/TLabel.h"
#include "platform/TMemo.h"
#include "platform/TPanel.h"
#include "platform/TTreeView.h"

std::unique_ptr<TControl> MakeControl(TForm& form, const TControlDefinition& definition)
{
    switch (definition.kind) {
    case TControlKind::Button:
        return std::make_unique<TButton>(form, definition);
    case TControlKind::Label:
        return std::make_unique<TLabel>(form, definition);
    case TControlKind::Memo:
        return std::make_unique<TMemo>(form, definition);
    case TControlKind::Panel:
        return std::make_unique<TPanel>(form, definition);
    case TControlKind::TreeView:
        return std::make_unique<TTreeView>(form, definition);
    }
    // Reached only by a kind value outside the cases above. The switch has no default, so a
    // compiler can warn about an enumerator without a case.
    return nullptr;
}
