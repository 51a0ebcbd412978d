// The reference for the explorer's start-up: a bare Qt window of the
// explorer's place and client size showing one line of text, and nothing else.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setGeometry(411, 56, 638, 402);
    QLabel label(QStringLiteral("A bare window of the explorer's size"), &window);
    window.show();
    return QApplication::exec();
}
