/*
 * A label whose caption is read back from its window's text.
 */
#include "platform/TLabel.h"

#include "Native.h"
#include "Text.h"

TLabel::TLabel(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition) { }

std::string TLabel::Caption() const
{
    return WindowText(Native().window);
}
