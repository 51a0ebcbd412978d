#include "platform/DesignFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QWidget>

namespace {

constexpr double DesignDotsPerInch = 96.0;
constexpr double PointsPerInch = 72.0;

// The one family the window definition names, and the similar sans-serif
// faces that stand in for it where it is missing, the first installed one.
const QString DesignFamily = QStringLiteral("MS Sans Serif");

const QString& InstalledDesignFamily()
{
    // NOTE: the list of installed families, not QFontDatabase::hasFamily(),
    // which has the system's font configuration resolve each name it is asked
    // about as an alias: a million instructions a name.
    static const QString installed = [] {
        const QStringList families = QFontDatabase::families();
        for (const QString& family : {DesignFamily, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                      QStringLiteral("DejaVu Sans")}) {
            if (families.contains(family))
                return family;
        }
        return DesignFamily;
    }();
    return installed;
}

}  // namespace

void UseDesignFont(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    QFont font = widget->font();
    const bool inPoints = font.pointSizeF() > 0;
    const bool missingFamily = font.families() == QStringList{DesignFamily} && InstalledDesignFamily() != DesignFamily;
    if (!inPoints && !missingFamily)
        return;
    if (inPoints)
        font.setPixelSize(qRound(font.pointSizeF() * DesignDotsPerInch / PointsPerInch));
    if (missingFamily)
        font.setFamilies({InstalledDesignFamily()});
    widget->setFont(font);
}
