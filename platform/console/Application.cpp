#include "platform/Application.h"

#include "ConsoleSystem.h"
#include "platform/common/ApplicationTitle.h"

namespace Application {

void Initialize()
{
    WatchOutsideEnds();
    WriteTextAsUtf8();
}

// There is no window: nothing to show and no loop to run.
void Run() { }

void Terminate() { }

}  // namespace Application

// A console has no title of its own to set.
void ShowApplicationTitle(const std::string&) { }
