/*
 * Resolves a window definition's colours against the application's palette, a system colour taking
 * precedence over the stored red, green and blue.
 */
#include "QtColours.h"

#include <QApplication>

std::optional<QPalette::ColorRole> RoleOf(TSystemColour colour)
{
    switch (colour) {
    case TSystemColour::ButtonFace:
        return QPalette::Window;
    case TSystemColour::Window:
        return QPalette::Base;
    case TSystemColour::WindowText:
        return QPalette::WindowText;
    case TSystemColour::Highlight:
        return QPalette::Highlight;
    case TSystemColour::None:
        break;
    }
    // No role sends ColourOf to the stored components.
    return std::nullopt;
}

QColor ColourOf(const TColour& colour)
{
    if (const auto role = RoleOf(colour.system))
        return QApplication::palette().color(*role);
    return QColor(colour.red, colour.green, colour.blue);
}
