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
// When the actions leave the program running, the window is closed.
// At exit it appends "exit" to the driver's call log, so the log shows whether
// the driver was released before the process ended.

#include "platform/qt/Application.h"
#include "platform/qt/MessageDialog.h"
#include "ui/measure_GPIB.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

void MarkExitInCallLog()
{
    if (const char* log = std::getenv("GPIBSIM_LOG"); log && *log)
        std::ofstream(log, std::ios::app) << "exit\n";
}

void Print(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void PrintBox(TMessageBoxKind kind, const QString& caption, const QString& text)
{
    Print(QStringLiteral("box %1 %2: %3").arg(kind == TMessageBoxKind::Error ? "Error" : "Notice", caption, text));
}

void ClickNode(int index)
{
    TTreeNode* node = Form1->TreeView1->NodeAt(index);
    Form1->TreeView1->setCurrentItem(node);
    emit Form1->TreeView1->Click();
}

void PrintTree()
{
    for (int i = 0; i < Form1->TreeView1->NodeCount(); ++i)
        Print(QStringLiteral("node %1 %2").arg(i).arg(Form1->TreeView1->NodeAt(i)->text(0)));
}

void PrintMemo()
{
    for (const QString& line : Form1->Memo1->toPlainText().split(QLatin1Char('\n')))
        Print(QStringLiteral("memo ") + line);
}

void Act(const QStringList& actions)
{
    Print(QStringLiteral("running"));
    for (int i = 0; i < actions.size(); ++i) {
        const QString& action = actions[i];
        if (action == QLatin1String("exit"))
            Form1->Button2->click();
        else if (action == QLatin1String("close"))
            Form1->close();
        else if (action == QLatin1String("refresh"))
            Form1->Button7->click();
        else if (action == QLatin1String("click") && i + 1 < actions.size())
            ClickNode(actions[++i].toInt());
        else if (action == QLatin1String("tree"))
            PrintTree();
        else if (action == QLatin1String("memo"))
            PrintMemo();
    }
    Form1->close();
}

}  // namespace

int main(int argc, char** argv)
{
    std::atexit(MarkExitInCallLog);
    QStringList actions;
    for (int i = 1; i < argc; ++i)
        actions << QString::fromLocal8Bit(argv[i]);

    SetMessageBoxPresenter(PrintBox);
    Application::Initialize();
    Application::SetTitle("Vostrel");
    Application::CreateForm(Form1);
    QTimer::singleShot(0, Form1, [actions] { Act(actions); });
    Application::Run();
    EndProgram();
}
