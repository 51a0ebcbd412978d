#pragma once

class QFont;

// The main window's font serves every text of the application but the message
// boxes', so that no other face is ever loaded: the empty document of a text
// box, for one, is laid out with the application font as the box is built.
// The boxes keep the toolkit's stock font, which they have always shown.

// Makes the font the application's, keeping the stock one for the boxes.
void MakeApplicationFont(const QFont& font);

// The font a message box shows: the toolkit's stock application font.
QFont BoxFont();
