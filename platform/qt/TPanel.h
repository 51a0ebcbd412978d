#pragma once

#include <QLabel>

// A flat bar filled with the system highlight colour, its caption centred
// across and down in the window text colour. It takes no focus.
class TPanel : public QLabel {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
};
