/*
 * The form's shared part: it finds controls by name and runs the creation and destruction events
 * after the backend's SettleBuiltControls and Hide.
 */
#include "platform/TForm.h"

#include "platform/TControl.h"
#include "platform/common/MainFormEnd.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

TControl* TForm::FindControl(std::string_view name) const
{
    // Of several controls with the same name, the first in controls_ is found.
    for (const auto& control : controls_) {
        if (control->Name() == name)
            return control.get();
    }
    return nullptr;
}

void TForm::MissingControl(std::string_view name)
{
    // A string_view need not end in a zero byte, so its length is passed too, as the int that
    // printf expects.
    std::fprintf(stderr, "The window definition has no control %.*s of the class the window expects.\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
}

void TForm::SetOnCreate(TNotifyEvent handler)
{
    onCreate_ = std::move(handler);
}

void TForm::SetOnDestroy(TNotifyEvent handler)
{
    onDestroy_ = std::move(handler);
}

void TForm::DoCreate()
{
    SettleBuiltControls();
    // Calling an empty std::function throws, so an unset handler is skipped.
    if (onCreate_)
        onCreate_(this);
}

void TForm::Destroy()
{
    Hide();
    if (onDestroy_)
        onDestroy_(this);
}

TForm::TNative& TForm::Native() const
{
    return *native_;
}

void DestroyMainForm(TForm& form)
{
    form.Destroy();
}
