/*
 * A centred, frameless QLabel without focus that calls UseDesignFont on each font change before
 * QLabel handles it.
 */
#include "platform/TPanel.h"

#include "platform/DesignFont.h"

#include <QEvent>

TPanel::TPanel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::NoFrame);
    // Without this a child widget's background role is not painted.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Highlight);
    setForegroundRole(QPalette::WindowText);
    setFocusPolicy(Qt::NoFocus);
}

void TPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        UseDesignFont(this);
    QLabel::changeEvent(event);
}
