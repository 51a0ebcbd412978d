// The window definition of Form1: the window, then its controls in their stored
// order, which is also the order in which they stack.

#include "measure_GPIB_definition.h"

#include "platform/FormDefinition.h"

#include <array>

namespace {

// The window's own font. Label2, both buttons, the memo and the tree name no font of their own;
// they hold std::nullopt in that field.
constexpr TFontDefinition WindowFont{.family = "MS Sans Serif", .points = 8, .bold = false, .colour = clWindowText};
// Only Label1 uses this. Its text colour comes from here, as the label's own colour field is left
// at std::nullopt.
constexpr TFontDefinition HeadingFont{.family = "MS Sans Serif", .points = 10, .bold = true, .colour = clSkyBlue};
// Differs from WindowFont only in being bold. Panel1 and Panel2 share it, so a change here alters
// both header bars together.
constexpr TFontDefinition HeaderBarFont{.family = "MS Sans Serif", .points = 8, .bold = true, .colour = clWindowText};

// clang-format off
constexpr std::array<TControlDefinition, 8> Form1Controls{{
    {.kind = TControlKind::Label, .name = "Label1",
     .left = 239, .top = 8, .width = 148, .height = 16,
     .text = "VOSTREL", .font = HeadingFont, .colour = std::nullopt, .tabOrder = NoTabStop,
     .accessibleName = "VOSTREL", .accessibleDescription = "The name of the tool",
     .autoSize = true},
    {.kind = TControlKind::Label, .name = "Label2",
     .left = 256, .top = 359, .width = 94, .height = 13,
     .text = "(c) 2008 Dalmorrow", .font = std::nullopt, .colour = std::nullopt, .tabOrder = NoTabStop,
     .accessibleName = "(c) 2008 Dalmorrow", .accessibleDescription = "Credit line",
     .autoSize = true},
    {.kind = TControlKind::Button, .name = "Button7",
     .left = 32, .top = 353, .width = 75, .height = 25,
     .text = "Refresh Tree", .font = std::nullopt, .colour = std::nullopt, .tabOrder = 0,
     .accessibleName = "Refresh Tree",
     .accessibleDescription = "Looks again for the boards and instruments and empties the device properties",
     .defaultButton = false},
    {.kind = TControlKind::Memo, .name = "Memo1",
     .left = 256, .top = 128, .width = 313, .height = 193,
     .text = "", .font = std::nullopt, .colour = clWindow, .tabOrder = 1,
     .accessibleName = "Device Properties",
     .accessibleDescription = "Name, GPIB address and identification of the instrument clicked in the configuration tree"},
    {.kind = TControlKind::TreeView, .name = "TreeView1",
     .left = 32, .top = 64, .width = 201, .height = 283,
     .text = "", .font = std::nullopt, .colour = clWindow, .tabOrder = 2,
     .accessibleName = "Configuration Tree",
     .accessibleDescription = "My Computer, its GPIB boards and the instruments that answer on each; click an instrument to identify it",
     .indent = 19},
    {.kind = TControlKind::Button, .name = "Button2",
     .left = 494, .top = 353, .width = 75, .height = 25,
     .text = "Exit", .font = std::nullopt, .colour = std::nullopt, .tabOrder = 3,
     .accessibleName = "Exit", .accessibleDescription = "Ends the program",
     .defaultButton = false},
    {.kind = TControlKind::Panel, .name = "Panel1",
     .left = 32, .top = 46, .width = 201, .height = 20,
     .text = "Configuration Tree", .font = HeaderBarFont, .colour = clHighlight, .tabOrder = 4,
     .accessibleName = "Configuration Tree", .accessibleDescription = "Header of the configuration tree",
     .alignment = TAlignment::Centre},
    {.kind = TControlKind::Panel, .name = "Panel2",
     .left = 256, .top = 108, .width = 313, .height = 20,
     .text = "Device Properties", .font = HeaderBarFont, .colour = clHighlight, .tabOrder = 5,
     .accessibleName = "Device Properties", .accessibleDescription = "Header of the device properties",
     .alignment = TAlignment::Centre},
}};
// clang-format on

}  // namespace

// Each call hands back the same constant object, which the caller must not free. The TForm1
// constructor passes it to its TForm base, and bases are built before members, so the definition
// is already with the base when the ControlNamed members look up their controls. Those lookups go
// by string, so a control renamed or given another kind in Form1Controls needs the matching change
// in the TForm1 class; the compiler does not compare the two.
const TFormDefinition& Form1Definition()
{
    // The client size has to hold the furthest control edges: Memo1 ends at 256 + 313 = 569 of 638
    // across, and the buttons end at 353 + 25 = 378 of 402 down. Check both sums when moving or
    // enlarging a control. The designated initialisers must stay in the order in which the struct
    // declares its members.
    static constexpr TFormDefinition definition{
        .name = "Form1",
        .caption = "Vostrel 2008 - Dalmorrow",
        .left = 411,
        .top = 56,
        .clientWidth = 638,
        .clientHeight = 402,
        .font = WindowFont,
        .colour = clBtnFace,
        .pixelsPerInch = 96,
        .controls = Form1Controls,
    };
    // The reference stays valid after the return only because the object is static; a plain local
    // would leave it dangling.
    return definition;
}
