// The floor for the explorer's start-up in this toolkit: its window written in
// plain Qt, the way a Qt program would write it. The same eight controls at the
// same places, with the same texts and the tree of the simulator's default
// bench, the window's font as the application font and the two bold faces the
// window shows; nothing of the explorer's own code, and no driver.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

namespace {

// The installed face that stands in for the window's font, at its heights in
// pixels.
QFont WindowFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void Place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
}

QLabel* Panel(const QString& text, QWidget* window)
{
    auto* panel = new QLabel(text, window);
    panel->setFont(WindowFont(11, true));
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Highlight);
    return panel;
}

void AddDefaultBench(QTreeWidget* tree)
{
    auto* computer = new QTreeWidgetItem(tree, {QStringLiteral("My Computer")});
    auto* board0 = new QTreeWidgetItem(computer, {QStringLiteral("GPIB0")});
    for (const char* instrument : {"INST0, Addr 5", "INST1, Addr 9", "INST2, Addr 22"})
        new QTreeWidgetItem(board0, {QString::fromLatin1(instrument)});
    auto* board1 = new QTreeWidgetItem(computer, {QStringLiteral("GPIB1")});
    new QTreeWidgetItem(board1, {QStringLiteral("INST0, Addr 3")});
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setFont(WindowFont(11, false));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Plain window"));
    window.setGeometry(411, 56, 638, 402);

    auto* title = new QLabel(QStringLiteral("VOSTREL"), &window);
    title->setFont(WindowFont(13, true));
    QPalette titleColours = title->palette();
    titleColours.setColor(QPalette::WindowText, QColor(166, 202, 240));
    title->setPalette(titleColours);
    title->move(239, 8);
    title->adjustSize();
    auto* credit = new QLabel(QStringLiteral("(c) 2008 Dalmorrow"), &window);
    credit->move(256, 359);
    credit->adjustSize();
    Place(Panel(QStringLiteral("Configuration Tree"), &window), 32, 46, 201, 20);
    Place(Panel(QStringLiteral("Device Properties"), &window), 256, 108, 313, 20);

    auto* tree = new QTreeWidget(&window);
    tree->setHeaderHidden(true);
    AddDefaultBench(tree);
    Place(tree, 32, 64, 201, 283);
    Place(new QPlainTextEdit(&window), 256, 128, 313, 193);
    Place(new QPushButton(QStringLiteral("Refresh Tree"), &window), 32, 353, 75, 25);
    Place(new QPushButton(QStringLiteral("Exit"), &window), 494, 353, 75, 25);

    window.show();
    return QApplication::exec();
}
