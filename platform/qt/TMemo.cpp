#include "platform/TMemo.h"

#include "QtColours.h"
#include "QtNative.h"
#include "platform/FormDefinition.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace {

QPlainTextEdit* EditOf(const TMemo& memo)
{
    return static_cast<QPlainTextEdit*>(WidgetOf(memo));
}

}  // namespace

TMemo::TMemo(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition)
{
    auto* edit = new QPlainTextEdit(WidgetOf(owner));
    Native().widget = edit;
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setTabChangesFocus(true);
    ApplyCommonSettings(*edit, definition);
    if (definition.colour && *definition.colour != clWindow) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, ColourOf(*definition.colour));
        edit->setPalette(palette);
    }
    if (!definition.text.empty())
        edit->setPlainText(FromUtf8(definition.text));
}

void TMemo::ClearLines()
{
    EditOf(*this)->clear();
}

// The line is laid out once: its layout keeps the shaped text for every later
// paint, which would otherwise shape it anew.
void TMemo::AddLine(const std::string& line)
{
    QPlainTextEdit* edit = EditOf(*this);
    edit->appendPlainText(FromUtf8(line));
    edit->document()->lastBlock().layout()->setCacheEnabled(true);
}

// The lines are laid out once, as in AddLine.
void TMemo::SetLines(const std::vector<std::string>& lines)
{
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += FromUtf8(lines[i]);
    }
    QPlainTextEdit* edit = EditOf(*this);
    edit->setPlainText(text);
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
}

// Each block of the text document is a line: the document breaks text at every
// line or paragraph separator it is given.
std::vector<std::string> TMemo::Lines() const
{
    std::vector<std::string> lines;
    const QTextDocument* document = EditOf(*this)->document();
    if (document->isEmpty())
        return lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines.push_back(ToUtf8(block.text()));
    return lines;
}

std::string TMemo::Text() const
{
    const std::vector<std::string> lines = Lines();
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

// Only the text area, where the lines are: the frame around it stays as it
// was drawn.
void TMemo::Repaint()
{
    EditOf(*this)->viewport()->repaint();
}
