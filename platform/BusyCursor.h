#pragma once

// The busy cursor over the program's windows for as long as it lives, for code
// that blocks the message loop (a driver call): the window still does not
// respond, but the user sees that it is working. A message box shown meanwhile
// keeps the normal cursor. Nests.
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
