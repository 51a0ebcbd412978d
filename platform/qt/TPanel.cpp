/*
 * Builds a flat, filled bar with a caption from its control definition, choosing background and
 * text colours by palette role where one exists, and reads the caption back as UTF-8.
 */
#include "platform/TPanel.h"

#include "QtCaption.h"
#include "QtColours.h"
#include "QtNative.h"
#include "platform/FormDefinition.h"
#include "platform/common/DefinitionDefaults.h"

TPanel::TPanel(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition)
{
    auto* panel = new QtCaption(WidgetOf(owner));
    Native().widget = panel;
    panel->setAlignment(definition.alignment == TAlignment::Centre ? Qt::AlignCenter
                                                                   : Qt::AlignLeft | Qt::AlignVCenter);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    const TColour colour = PanelColour(definition);
    // A role keeps following the palette when that changes, so a fixed colour is written only
    // where no role exists.
    if (const auto role = RoleOf(colour.system)) {
        panel->setBackgroundRole(*role);
    } else {
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, ColourOf(colour));
        panel->setPalette(palette);
    }
    const TColour text = DefinedFont(definition, *owner.Native().definition).colour;
    // A text colour of the control's own that is no system colour reaches the palette in
    // ApplyCommonSettings instead.
    if (const auto role = RoleOf(text.system))
        panel->setForegroundRole(*role);
    ApplyCommonSettings(*panel, definition);
}

std::string TPanel::Caption() const
{
    return ToUtf8(static_cast<QLabel*>(WidgetOf(*this))->text());
}
