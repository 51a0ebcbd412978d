/*
 * Runs the main window until closed; EndProgram never returns here.
 */
#include "platform/Application.h"
#include "ui/measure_GPIB.h"

int main()
{
    Application::Initialize();
    Application::SetTitle("Vostrel");
    Application::CreateForm(Form1);
    Application::Run();
    EndProgram();
}
