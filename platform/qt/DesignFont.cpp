#include "DesignFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QString>
#include <QWidget>

namespace {

constexpr double PointsPerInch = 72.0;

double& DesignDotsPerInch()
{
    static double dotsPerInch = 96.0;
    return dotsPerInch;
}

}  // namespace

QString InstalledFamily(const QString& family)
{
    static QHash<QString, QString> installed;
    const auto known = installed.constFind(family);
    if (known != installed.constEnd())
        return *known;
    // NOTE: the list of installed families, not QFontDatabase::hasFamily(),
    // which has the system's font configuration resolve each name it is asked
    // about as an alias: a million instructions a name.
    const QStringList families = QFontDatabase::families();
    QString face = family;
    if (!families.contains(family)) {
        for (const QString& standIn :
             {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")}) {
            if (families.contains(standIn)) {
                face = standIn;
                break;
            }
        }
    }
    return *installed.insert(family, face);
}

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
