#pragma once

#include <QPlainTextEdit>

// A multi-line text box the user may edit: it wraps at its width, has no
// scroll bars, starts a new line on Enter and leaves Tab to move the focus.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);

    void ClearLines();
    void AddLine(const QString& line);
};
