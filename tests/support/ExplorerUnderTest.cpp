/*
 * Creates the main window for a test, with the check for an unexpected end installed first.
 */
#include "support/ExplorerUnderTest.h"

#include "platform/Application.h"
#include "support/UnexpectedEnd.h"
#include "ui/measure_GPIB.h"

void CreateExplorerUnderTest()
{
    FailOnUnexpectedEnd();
    Application::Initialize();
    Application::SetTitle("Vostrel");
    Application::CreateForm(Form1);
}
