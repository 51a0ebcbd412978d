#include "platform/TForm.h"

#include "platform/Application.h"
#include "platform/TLabel.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QShowEvent>
#include <utility>

namespace {

// Fonts are stored in points for a screen of 96 dots per inch: 8 points are
// 11 pixels, 10 points 13 pixels. Sizes in pixels scale with the screen's
// density like every other length of the window.
constexpr double DesignDotsPerInch = 96.0;
constexpr double PointsPerInch = 72.0;

// The face that stands in for a family the window definition names: the
// family itself where it is installed, else the first installed of a few
// similar sans-serif faces. Choosing it here, once, spares the toolkit a
// search for fallbacks of a family that is not there for every font.
QString InstalledFace(const QString& family)
{
    static QHash<QString, QString> chosen;
    const auto known = chosen.constFind(family);
    if (known != chosen.constEnd())
        return *known;
    QString face = family;
    if (family == QLatin1String("MS Sans Serif") && !QFontDatabase::hasFamily(family)) {
        for (const char* similar : {"Liberation Sans", "Arimo", "DejaVu Sans"}) {
            if (QFontDatabase::hasFamily(QLatin1String(similar))) {
                face = QLatin1String(similar);
                break;
            }
        }
    }
    chosen.insert(family, face);
    return face;
}

void UseDesignFont(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    QFont font = widget->font();
    if (font.pointSizeF() <= 0)
        return;
    font.setFamilies({InstalledFace(font.family())});
    font.setPixelSize(qRound(font.pointSizeF() * DesignDotsPerInch / PointsPerInch));
    widget->setFont(font);
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent)
{
    if (!Application::MainForm())
        Application::SetMainForm(this);
}

void TForm::SetOnCreate(TNotifyEvent handler)
{
    onCreate_ = std::move(handler);
}

void TForm::SetOnDestroy(TNotifyEvent handler)
{
    onDestroy_ = std::move(handler);
}

void TForm::DoCreate()
{
    ApplyDesignMetrics();
    if (onCreate_)
        onCreate_(this);
}

void TForm::Destroy()
{
    hide();
    if (onDestroy_)
        onDestroy_(this);
}

void TForm::ApplyDesignMetrics()
{
    UseDesignFont(this);
    for (QWidget* child : findChildren<QWidget*>())
        UseDesignFont(child);
    for (TLabel* label : findChildren<TLabel*>())
        label->adjustSize();
    const QVariant left = property("Left");
    const QVariant top = property("Top");
    if (left.isValid() && top.isValid())
        move(left.toInt(), top.toInt());
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shownBefore_) {
        shownBefore_ = true;
        FocusFirstControl();
    }
}

void TForm::FocusFirstControl()
{
    if (focusWidget())
        return;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (Application::MainForm() == this)
        Application::Terminate();
}
