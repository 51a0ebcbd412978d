#pragma once

#include "platform/TControl.h"

#include <string>

// A caption on the window's background; it takes no focus. An auto-sized label
// is as large as its text, keeping its left and top edges.
class TLabel : public TControl {
public:
    TLabel(TForm& owner, const TControlDefinition& definition);

    std::string Caption() const;
};
