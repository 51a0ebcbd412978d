/*
 * Swaps the application font while a static optional remembers the one in force before the first
 * swap.
 */
#include "ApplicationFont.h"

#include <QApplication>
#include <QFont>
#include <optional>

namespace {

std::optional<QFont>& StockFont()
{
    static std::optional<QFont> font;
    return font;
}

}  // namespace

void MakeApplicationFont(const QFont& font)
{
    // A second call would otherwise save the font set by the first.
    if (!StockFont())
        StockFont() = QApplication::font();
    QApplication::setFont(font);
}

QFont BoxFont()
{
    return StockFont().value_or(QApplication::font());
}
