/*
 * A label that refuses focus and turns its point-sized font into pixels.
 */
#include "QtCaption.h"

#include "DesignFont.h"

#include <QEvent>

QtCaption::QtCaption(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void QtCaption::changeEvent(QEvent* event)
{
    // The new pixel size raises a nested FontChange, which ends there as pointSizeF() is then -1.
    if (event->type() == QEvent::FontChange)
        UseDesignPixelSize(this);
    QLabel::changeEvent(event);
}
