#pragma once

#include <QLabel>

// The widget of labels and panels: a caption whose own font, stored in points,
// is given its size in pixels at the design density as it is set.
class QtCaption : public QLabel {
public:
    explicit QtCaption(QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;
};
