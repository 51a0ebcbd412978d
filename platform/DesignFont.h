#pragma once

class QWidget;

// Fonts of a window definition are stored in points for a screen of 96 dots
// per inch, where 8 points are 11 pixels and 10 points 13 pixels, and may name
// a family this system lacks. This gives a widget's own font that size in
// pixels, which scale with the screen's density like every other length of the
// window, and the installed face that stands in for a missing family, named
// directly so that no text is ever measured with a face the search would
// settle on only after looking for the missing one. Controls call it as their
// font is set, before any text is measured with the font as stored.
void UseDesignFont(QWidget* widget);
