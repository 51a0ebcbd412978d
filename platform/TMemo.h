#pragma once

#include "platform/TControl.h"

#include <string>
#include <vector>

// A multi-line text box the user may edit: it wraps at its width, has no scroll
// bars, starts a new line on Enter and leaves Tab to move the focus. Texts are
// UTF-8.
class TMemo : public TControl {
public:
    TMemo(TForm& owner, const TControlDefinition& definition);

    // Deletes every line, the user's own included.
    void ClearLines();
    // Appends `line` as the last line; a line end in it (LF, CR or CR LF)
    // starts a new one.
    void AddLine(const std::string& line);
    // The lines as they stand, the user's edits included.
    std::vector<std::string> Lines() const;
    // The whole text, its lines joined by "\n".
    std::string Text() const;
    // Paints the box's text now, so what it holds is on the screen before a long
    // call.
    void Repaint();
};
