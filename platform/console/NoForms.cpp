#include "platform/common/MainFormEnd.h"

#include <cstdlib>

// A console program builds no window, so there is never a main window for the
// orderly end to destroy; the shared end asks for one all the same.
void DestroyMainForm(TForm&)
{
    std::abort();
}
