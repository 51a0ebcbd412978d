#pragma once

class QWidget;
class TControl;
class TForm;

// The Qt widgets behind a form and its controls, for tests of this backend that
// check what only the toolkit can tell (geometry, fonts, palettes, focus).
QWidget* QtWidgetOf(const TForm& form);
QWidget* QtWidgetOf(const TControl& control);
