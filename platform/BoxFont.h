#pragma once

class QFont;

// The message boxes keep the toolkit's stock application font while the main
// window makes its own font the application's: the application object hands
// the stock font over here as it is created, before any window exists.
void KeepBoxFont(const QFont& font);
