/*
 * Creates a caption widget from its control definition and reads the shown text back as UTF-8; the
 * constructor leaves the text unset.
 */
#include "platform/TLabel.h"

#include "QtCaption.h"
#include "QtColours.h"
#include "QtNative.h"
#include "platform/FormDefinition.h"

TLabel::TLabel(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition)
{
    auto* label = new QtCaption(WidgetOf(owner));
    Native().widget = label;
    ApplyCommonSettings(*label, definition);
    if (definition.alignment == TAlignment::Centre)
        label->setAlignment(Qt::AlignCenter);
    if (definition.colour) {
        label->setAutoFillBackground(true);
        // RoleOf may give no role for a colour; the Window role then fills the label.
        label->setBackgroundRole(RoleOf(definition.colour->system).value_or(QPalette::Window));
    }
}

std::string TLabel::Caption() const
{
    return ToUtf8(static_cast<QLabel*>(WidgetOf(*this))->text());
}
