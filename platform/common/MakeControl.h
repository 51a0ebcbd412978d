#pragma once

#include <memory>

class TControl;
class TForm;
struct TControlDefinition;

// Builds the control that a definition describes, of the class its kind names,
// on the given form.
std::unique_ptr<TControl> MakeControl(TForm& form, const TControlDefinition& definition);
