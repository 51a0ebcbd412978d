#include "platform/TPanel.h"

#include "platform/win32/Native.h"
#include "platform/win32/Text.h"

TPanel::TPanel(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition) { }

std::string TPanel::Caption() const
{
    return WindowText(Native().window);
}
