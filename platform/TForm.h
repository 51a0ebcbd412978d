#pragma once

#include "platform/TObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TControl;
struct TFormDefinition;

// The toolkit's top-level window, built with all its controls from a window
// definition and still invisible. It places itself where the definition says
// (the outer frame's corner), scales with the screen's density, lets a similar
// face stand in for a missing font family, focuses the first control in tab
// order when it first appears, and fires its creation and destruction events
// at the moments they are due. The first form built is the main window.
class TForm : public TObject {
public:
    explicit TForm(const TFormDefinition& definition);
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;
    ~TForm() override;

    // The control the definition names so, or null.
    TControl* FindControl(std::string_view name) const;

    // The control of this name and class; a definition without it is a fault of
    // the program, which ends it with a message naming the control.
    template <class Control> Control* ControlNamed(std::string_view name) const
    {
        Control* control = dynamic_cast<Control*>(FindControl(name));
        if (!control)
            MissingControl(name);
        return control;
    }

    void SetOnCreate(TNotifyEvent handler);
    void SetOnDestroy(TNotifyEvent handler);

    // Once the window and its controls are built: applies the stored settings
    // that need the built controls, then runs the creation event while the
    // window is still invisible.
    void DoCreate();

    // The start of the window's destruction: hides it, then runs the
    // destruction event. The controls stay as they are.
    void Destroy();

    // Shows the window at its stored place and size.
    void Show();
    // Closes the window as its title bar's close box does; closing the main
    // window ends the message loop.
    void Close();
    bool Visible() const;

    // The backend's side of the form; only the backend knows its members.
    struct TNative;
    TNative& Native() const;

private:
    [[noreturn]] static void MissingControl(std::string_view name);
    // The backend's parts of DoCreate and Destroy: what needs the built
    // controls, and hiding the window.
    void SettleBuiltControls();
    void Hide();

    std::unique_ptr<TNative> native_;
    std::vector<std::unique_ptr<TControl>> controls_;
    TNotifyEvent onCreate_;
    TNotifyEvent onDestroy_;
};
