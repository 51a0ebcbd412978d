#pragma once

#include "platform/TControl.h"

#include <string>

// A flat bar filled with its own colour, its caption placed as its definition
// says; no bevel, no border, no focus.
class TPanel : public TControl {
public:
    TPanel(TForm& owner, const TControlDefinition& definition);

    std::string Caption() const;
};
