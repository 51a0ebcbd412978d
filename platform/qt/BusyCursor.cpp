#include "platform/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

// NOTE: the toolkit sends a cursor change to the window system at once, not
// on the next pass of the message loop, which a blocking call holds off.
TBusyCursor::TBusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TBusyCursor::~TBusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
