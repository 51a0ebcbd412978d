#include "platform/TPanel.h"

#include "Native.h"
#include "Text.h"

TPanel::TPanel(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition) { }

std::string TPanel::Caption() const
{
    return WindowText(Native().window);
}
