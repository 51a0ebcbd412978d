#pragma once

#include "platform/TControl.h"
#include "platform/ScreenRect.h"
#include "platform/TForm.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringDecoder>
#include <QTreeWidgetItem>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>

struct TControlDefinition;
struct TFontDefinition;
struct TFormDefinition;
class QFont;

// What the platform's forms and controls are in this backend: Qt widgets. Only
// the backend's own sources and its test seam see this header.

// The top-level widget behind a TForm.
class QtFormWidget : public QWidget {
public:
    explicit QtFormWidget(TForm& form);

    // Moves the window just enough for its outer frame to fit the screen's
    // work area, where the stored place would not.
    void KeepOnScreen();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void FocusFirstControl();

    TForm& form_;
    bool shownBefore_ = false;
    // From the first show until the window manager has framed the window.
    bool placing_ = false;
};

struct TForm::TNative {
    const TFormDefinition* definition = nullptr;
    std::unique_ptr<QtFormWidget> widget;
};

// The form's widget owns the control's widget, as its child.
struct TControl::TNative {
    const TControlDefinition* definition = nullptr;
    QPointer<QWidget> widget;
};

// A tree node is the tree widget's item; every item of a TTreeView is made as
// a TTreeNode, so the widget's items can be taken as nodes.
struct TTreeNode : QTreeWidgetItem {
    using QTreeWidgetItem::QTreeWidgetItem;
};

inline QWidget* WidgetOf(const TControl& control)
{
    return control.Native().widget;
}

inline QtFormWidget* WidgetOf(const TForm& form)
{
    return form.Native().widget.get();
}

// NOTE: the toolkit's plain UTF-8 conversion drops a leading byte-order mark,
// which is part of an instrument's reply like any other character.
inline QString FromUtf8(std::string_view text)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

inline std::string ToUtf8(const QString& text)
{
    return text.toStdString();
}

// A font of the window definition, in points at the design density, its family
// or the installed face that stands in for it; only what it sets counts as
// set, the rest follows the parent's font.
QFont FontOf(const TFontDefinition& definition);

// The settings every kind of control takes from its definition: name, place and
// size, font and the font's colour.
void ApplyCommonSettings(QWidget& widget, const TControlDefinition& definition);
// The settings applied once all controls exist: accessible name and
// description.
void ApplyAccessibleTexts(QWidget& widget, const TControlDefinition& definition);

// A rectangle of the toolkit's as the platform's.
inline TScreenRect ScreenRectOf(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}
