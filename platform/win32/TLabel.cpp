#include "platform/TLabel.h"

#include "platform/win32/Native.h"
#include "platform/win32/Text.h"

TLabel::TLabel(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition) { }

std::string TLabel::Caption() const
{
    return WindowText(Native().window);
}
