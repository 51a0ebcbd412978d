#pragma once

class TForm;

// Every backend's form calls these as it is built and as it is destroyed. The
// first form built is the main window; a main window that is destroyed is the
// main window no longer, so that nothing (a later EndProgram) touches it.
void FormBuilt(TForm& form);
void FormDestroyed(TForm& form);
