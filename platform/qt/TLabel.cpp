#include "platform/qt/TLabel.h"

#include "platform/qt/DesignFont.h"

#include <QEvent>

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        UseDesignPixelSize(this);
    QLabel::changeEvent(event);
}
