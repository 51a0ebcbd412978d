// Any reply a driver may hand back, up to the 100 bytes the program asks for,
// through a click on an instrument: ShowDeviceInfo and QueryDevice must show
// the instrument's name and address, then the reply up to its first zero byte
// and nothing else, without losing a byte value in the decoding.
//
// Input: the reply's bytes. The hostile driver cuts it to the count it is given.

#include "ExplorerUnderFuzz.h"
#include "Finding.h"
#include "platform/SystemCodePage.h"
#include "ui/measure_GPIB.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t ReceiveCount = 100;
constexpr std::size_t InstrumentNode = 2;

// What the program reads of the reply: what fits the receive, up to a zero.
std::string_view ReplyText(const std::uint8_t* data, std::size_t size)
{
    const std::string_view received(reinterpret_cast<const char*>(data), std::min(size, ReceiveCount));
    return received.substr(0, received.find('\0'));
}

std::string Latin1AsUtf8(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | byte >> 6);
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

std::string Hex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
        hex += ' ';
    }
    return hex;
}

// The decoded reply keeps every byte: it is the bytes themselves (valid UTF-8
// in the system code page) or their Latin-1 reading.
void CheckDecoding(std::string_view reply, const std::string& decoded)
{
    if (decoded != reply && decoded != Latin1AsUtf8(reply))
        Finding("decoding the reply lost bytes: " + Hex(reply));
}

// The pane's lines after the two heading lines: the reply's text, broken into
// lines where the pane breaks text (CR LF, CR, LF, the paragraph separator and
// the two frame marks of the toolkit's text documents).
std::vector<std::string> ReplyLines(const std::string& decoded)
{
    static const std::vector<std::string_view> breakers{"\r\n",         "\r",           "\n",
                                                        "\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"};
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < decoded.size();) {
        const auto breaker = std::find_if(breakers.begin(), breakers.end(), [&](std::string_view b) {
            return std::string_view(decoded).substr(i, b.size()) == b;
        });
        if (breaker != breakers.end()) {
            lines.emplace_back();
            i += breaker->size();
        } else {
            lines.back() += decoded[i++];
        }
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "|") + line;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartExplorer();
    THostileDriverScript& script = DriverScript();
    script.boardDescriptors[0] = 0;
    script.listeners[0] = {5};
    Form1->ListGPIB();
    Form1->TreeView1->SetSelectedNode(Form1->TreeView1->NodeAt(InstrumentNode));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    THostileDriverScript& script = DriverScript();
    script.reply = reinterpret_cast<const char*>(data);
    script.replySize = size;
    Form1->TreeView1->Click();
    script.reply = nullptr;
    script.replySize = 0;
    const std::string_view reply = ReplyText(data, size);
    const std::string decoded = FromSystemCodePage(reply);
    CheckDecoding(reply, decoded);
    std::vector<std::string> wanted{"Device Name = INST0", "GPIB Address = 5"};
    for (std::string& line : ReplyLines(decoded))
        wanted.push_back(std::move(line));
    const std::vector<std::string> shown = Form1->Memo1->Lines();
    if (shown != wanted)
        Finding("the pane shows '" + Joined(shown) + "' instead of '" + Joined(wanted) + "'");
    SettleEvents();
    return 0;
}
