/*
 * A QLabel without focus that calls UseDesignFont on each font change before QLabel handles it.
 */
#include "platform/TLabel.h"

#include "platform/DesignFont.h"

#include <QEvent>

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        UseDesignFont(this);
    QLabel::changeEvent(event);
}
