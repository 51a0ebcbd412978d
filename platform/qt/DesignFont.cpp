#include "platform/qt/DesignFont.h"

#include <QFont>
#include <QWidget>

namespace {

constexpr double DesignDotsPerInch = 96.0;
constexpr double PointsPerInch = 72.0;

}  // namespace

void UseDesignPixelSize(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    QFont font = widget->font();
    if (font.pointSizeF() <= 0)
        return;
    font.setPixelSize(qRound(font.pointSizeF() * DesignDotsPerInch / PointsPerInch));
    widget->setFont(font);
}
