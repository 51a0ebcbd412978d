// Any reply a driver may hand back, up to the 100 bytes the program asks for,
// through a click on an instrument: ShowDeviceInfo and QueryDevice must show
// the instrument's name and address, then the reply up to its first zero byte
// and nothing else, without losing a byte value in the decoding.
//
// Input: the reply's bytes. The hostile driver cuts it to the count it is given.

#include "fuzz/ExplorerUnderFuzz.h"
#include "fuzz/Finding.h"
#include "platform/qt/SystemCodePage.h"
#include "ui/measure_GPIB.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t ReceiveCount = 100;
constexpr std::size_t InstrumentNode = 2;

// What the program reads of the reply: what fits the receive, up to a zero.
std::string_view ReplyText(const std::uint8_t* data, std::size_t size)
{
    const std::string_view received(reinterpret_cast<const char*>(data), std::min(size, ReceiveCount));
    return received.substr(0, received.find('\0'));
}

// The decoded reply keeps every byte: it encodes back to the same bytes,
// whichever of its two decodings it took.
void CheckDecoding(std::string_view reply, const QString& decoded)
{
    const QByteArray bytes(reply.data(), static_cast<qsizetype>(reply.size()));
    if (decoded.toUtf8() != bytes && decoded != QString::fromLatin1(bytes))
        Finding("decoding the reply lost bytes: " + bytes.toHex(' ').toStdString());
}

// The pane's lines after the two heading lines: the reply's text, broken into
// lines where the pane breaks text (CR LF, CR, LF, the paragraph separator and
// the two frame marks of the toolkit's text documents).
QStringList ReplyLines(const QString& decoded)
{
    QString text = decoded;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar breaker : {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(0xFDD0), QChar(0xFDD1)})
        text.replace(breaker, QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartExplorer();
    THostileDriverScript& script = DriverScript();
    script.boardDescriptors[0] = 0;
    script.listeners[0] = {5};
    Form1->ListGPIB();
    Form1->TreeView1->setCurrentItem(Form1->TreeView1->NodeAt(InstrumentNode));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    THostileDriverScript& script = DriverScript();
    script.reply = reinterpret_cast<const char*>(data);
    script.replySize = size;
    emit Form1->TreeView1->Click();
    script.reply = nullptr;
    script.replySize = 0;

    const std::string_view reply = ReplyText(data, size);
    const QString decoded = FromSystemCodePage(reply);
    CheckDecoding(reply, decoded);
    const QStringList wanted =
        QStringList{QStringLiteral("Device Name = INST0"), QStringLiteral("GPIB Address = 5")} + ReplyLines(decoded);
    const QStringList shown = PaneLines();
    if (shown != wanted)
        Finding("the pane shows '" + shown.join(QLatin1Char('|')).toStdString() + "' instead of '" +
                wanted.join(QLatin1Char('|')).toStdString() + "'");
    SettleEvents();
    return 0;
}
