#include "DesignFont.h"

#include <QFont>
#include <QWidget>

namespace {

constexpr double PointsPerInch = 72.0;

double& DesignDotsPerInch()
{
    static double dotsPerInch = 96.0;
    return dotsPerInch;
}

}  // namespace

void SetDesignDotsPerInch(int dotsPerInch)
{
    DesignDotsPerInch() = dotsPerInch;
}

void UseDesignPixelSize(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    QFont font = widget->font();
    if (font.pointSizeF() <= 0)
        return;
    font.setPixelSize(qRound(font.pointSizeF() * DesignDotsPerInch() / PointsPerInch));
    widget->setFont(font);
}
