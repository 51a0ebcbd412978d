#include "platform/TControl.h"

#include "DesignFont.h"
#include "QtColours.h"
#include "QtNative.h"
#include "platform/FormDefinition.h"

#include <QFont>

QFont FontOf(const TFontDefinition& definition)
{
    QFont font;
    font.setFamilies({InstalledFamily(FromUtf8(definition.family))});
    font.setPointSize(definition.points);
    // Only what the definition sets is marked as set, so that the rest still
    // follows the window's font.
    if (definition.bold)
        font.setBold(true);
    return font;
}

namespace {

// A text colour of its own goes into the palette for the active and inactive
// window; a system colour is what the palette has anyway.
void ApplyTextColour(QWidget& widget, const TColour& colour)
{
    if (colour.IsSystem())
        return;
    QPalette palette;
    const QBrush brush(ColourOf(colour));
    palette.setBrush(QPalette::Active, QPalette::WindowText, brush);
    palette.setBrush(QPalette::Inactive, QPalette::WindowText, brush);
    widget.setPalette(palette);
}

}  // namespace

TControl::TControl(TForm&, const TControlDefinition& definition)
    : name_(definition.name), native_(std::make_unique<TNative>())
{
    native_->definition = &definition;
}

TControl::~TControl() = default;

const std::string& TControl::Name() const
{
    return name_;
}

TControl::TNative& TControl::Native() const
{
    return *native_;
}

void ApplyCommonSettings(QWidget& widget, const TControlDefinition& definition)
{
    widget.setObjectName(FromUtf8(definition.name));
    widget.setGeometry(definition.left, definition.top, definition.width, definition.height);
    if (definition.font) {
        ApplyTextColour(widget, definition.font->colour);
        widget.setFont(FontOf(*definition.font));
    }
}

void ApplyAccessibleTexts(QWidget& widget, const TControlDefinition& definition)
{
    if (!definition.accessibleName.empty())
        widget.setAccessibleName(FromUtf8(definition.accessibleName));
    if (!definition.accessibleDescription.empty())
        widget.setAccessibleDescription(FromUtf8(definition.accessibleDescription));
}
