// Runs the explorer the way its main program does, for tests that judge a whole
// run by its exit status, its boxes and the driver's call log. Every box is
// printed on standard output as "box <Error|Notice> <caption>: <text>" and
// closed at once. Once the window is up the probe prints "running" and does
// what its arguments say, in order:
//   exit           press "Exit"
//   close          close the window from its title bar
//   refresh        press "Refresh Tree"
//   click <index>  select the node at this absolute index and click the tree
//   tree           print the tree, a line "node <index> <text>" for each node
//   memo           print the pane, a line "memo <line>" for each line
//   place          print where the window's frame stands and the screen's
//                  work area: "place <left> <top> <width> <height> on <width>x<height>"
//   idle           stay in the message loop until something outside ends it;
//                  the last action
// Arguments it does not know end it at once with status 2, before the program
// starts. When the actions leave the program running, the window is closed,
// unless the last action was "idle".
// At exit it appends "exit" to the driver's call log, so the log shows whether
// the driver was released before the process ended.

#include "platform/Application.h"
#include "platform/MessageDialog.h"
#include "platform/testing/User.h"
#include "ui/measure_GPIB.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

void MarkExitInCallLog()
{
    if (const char* log = std::getenv("GPIBSIM_LOG"); log && *log)
        std::ofstream(log, std::ios::app | std::ios::binary) << "exit\n";
}

void Print(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void PrintBox(TMessageBoxKind kind, const std::string& caption, const std::string& text)
{
    Print(std::string("box ") + (kind == TMessageBoxKind::Error ? "Error" : "Notice") + " " + caption + ": " + text);
}

void ClickNode(int index)
{
    Form1->TreeView1->SetSelectedNode(Form1->TreeView1->NodeAt(index));
    Form1->TreeView1->Click();
}

void PrintTree()
{
    for (int i = 0; i < Form1->TreeView1->NodeCount(); ++i)
        Print("node " + std::to_string(i) + " " + Form1->TreeView1->NodeText(Form1->TreeView1->NodeAt(i)));
}

void PrintMemo()
{
    const std::vector<std::string> lines = Form1->Memo1->Lines();
    if (lines.empty())
        Print("memo ");
    for (const std::string& line : lines)
        Print("memo " + line);
}

void PrintPlace()
{
    const User::TScreenRect frame = User::FrameOnScreen(*Form1);
    const User::TScreenRect area = User::ScreenWorkArea(*Form1);
    Print("place " + std::to_string(frame.left) + " " + std::to_string(frame.top) + " " + std::to_string(frame.width) +
          " " + std::to_string(frame.height) + " on " + std::to_string(area.width) + "x" + std::to_string(area.height));
}

// The arguments as actions, or a message naming the first one that is none.
std::string CheckActions(const std::vector<std::string>& actions)
{
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const std::string& action = actions[i];
        if (action == "click") {
            if (++i == actions.size() || actions[i].find_first_not_of("0123456789") != std::string::npos ||
                actions[i].empty())
                return "click needs a node index";
        } else if (action == "idle") {
            if (i + 1 != actions.size())
                return "idle must be the last action";
        } else if (action != "exit" && action != "close" && action != "refresh" && action != "tree" &&
                   action != "memo" && action != "place") {
            return "unknown action '" + action + "'";
        }
    }
    return {};
}

void Act(const std::vector<std::string>& actions)
{
    Print("running");
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const std::string& action = actions[i];
        if (action == "exit")
            Form1->Button2->Click();
        else if (action == "close")
            Form1->Close();
        else if (action == "refresh")
            Form1->Button7->Click();
        else if (action == "click")
            ClickNode(std::stoi(actions[++i]));
        else if (action == "tree")
            PrintTree();
        else if (action == "memo")
            PrintMemo();
        else if (action == "place")
            PrintPlace();
    }
    if (actions.empty() || actions.back() != "idle")
        Form1->Close();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> actions(argv + 1, argv + argc);
    if (const std::string problem = CheckActions(actions); !problem.empty()) {
        std::fprintf(stderr, "vostrel_probe: %s\n", problem.c_str());
        return 2;
    }
    std::atexit(MarkExitInCallLog);
    SetMessageBoxPresenter(PrintBox);
    Application::Initialize();
    Application::SetTitle("Vostrel");
    Application::CreateForm(Form1);
    User::WhenRunning([actions] { Act(actions); });
    Application::Run();
    EndProgram();
}
