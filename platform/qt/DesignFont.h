#pragma once

class QString;
class QWidget;

// Fonts of a window definition are stored in points for a screen of the design
// density, 96 dots per inch, where 8 points are 11 pixels and 10 points 13
// pixels. This gives a widget's own point-sized font that size in pixels, which
// scale with the screen's density like every other length of the window.
// Controls call it as their font is set, before any text is measured with the
// font in points.
void UseDesignPixelSize(QWidget* widget);

// The density the window definition's lengths and fonts are given for.
void SetDesignDotsPerInch(int dotsPerInch);

// The family itself where it is installed, else the first installed one of a
// few similar sans-serif faces, found once for each family. Naming that face
// in the font spares every text the search for the missing family before the
// stand-in is settled.
QString InstalledFamily(const QString& family);
