#pragma once

class TForm;

// The orderly end's one step on the main window: its destruction
// (TForm::Destroy). The window backends share the definition beside the form's
// shared code; a backend without windows has no form to destroy.
void DestroyMainForm(TForm& form);
