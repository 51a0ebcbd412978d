#pragma once

#include <QLabel>

// A caption on the window's background. The form sizes it to its text, keeping
// its left and top edges.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
};
