#pragma once

#include "platform/TObject.h"

#include <memory>
#include <string>

class TForm;
struct TControlDefinition;

// A control of a form, built by the form from its definition and owned by it.
// What the control is on the screen belongs to the backend (TNative), so no
// toolkit type shows here.
class TControl : public TObject {
public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    ~TControl() override;

    // The name the window definition gives the control.
    const std::string& Name() const;

    // The backend's side of the control; only the backend knows its members.
    struct TNative;
    TNative& Native() const;

protected:
    TControl(TForm& owner, const TControlDefinition& definition);

private:
    std::string name_;
    std::unique_ptr<TNative> native_;
};
