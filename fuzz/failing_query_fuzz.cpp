// Any status cells a driver may leave after the three calls of a query (the
// device clear, the send and the receive), through a click on an instrument.
// A send whose status word has ERR set must bring the four error boxes built
// from the cells that the send left, then the offline call and the program's
// end, with nothing else reaching the driver. Any other send must go on to the
// receive and show the reply, whatever the cells of the clear and the receive
// say: a failed or timed-out receive and any byte count are not examined.
//
// Input, read with FuzzedDataProvider: ibsta, iberr and ibcnt as 32-bit
// integers for DevClear, then for Send, then for Receive.

#include "driver/GPIBErrorText.h"
#include "ExplorerUnderFuzz.h"
#include "Finding.h"
#include "ui/measure_GPIB.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t InstrumentNode = 2;
constexpr std::string_view Reply = "HOSTILE,QUERY,0,0";

THostileCells ConsumeCells(FuzzedDataProvider& input)
{
    THostileCells cells;
    cells.ibsta = input.ConsumeIntegral<std::int32_t>();
    cells.iberr = input.ConsumeIntegral<std::int32_t>();
    cells.ibcnt = input.ConsumeIntegral<std::int32_t>();
    return cells;
}

std::string Describe(const THostileCells& cells)
{
    return "send cells " + std::to_string(cells.ibsta) + "/" + std::to_string(cells.iberr) + "/" +
           std::to_string(cells.ibcnt);
}

void CheckErrorReport(const THostileCells& send, const std::vector<TShownBox>& boxes)
{
    const std::vector<std::string> wanted{GPIBErrorStatusText("Send Error", send.ibsta, send.iberr),
                                          GPIBErrorStatusBitsText(send.ibsta), GPIBErrorCodeText(send.iberr),
                                          GPIBErrorCountText(send.ibcnt)};
    if (boxes.size() != wanted.size())
        Finding(std::to_string(boxes.size()) + " boxes after a failed send, " + Describe(send));
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const TShownBox& box = boxes[i];
        if (box.kind != TMessageBoxKind::Error || box.caption != "Error" || box.text != wanted[i])
            Finding("box " + std::to_string(i + 1) + " reads '" + box.text + "' instead of '" + wanted[i] + "', " +
                    Describe(send));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartExplorer();
    THostileDriverScript& script = DriverScript();
    script.boardDescriptors[0] = 0;
    script.listeners[0] = {5};
    script.reply = Reply.data();
    script.replySize = Reply.size();
    Form1->ListGPIB();
    Form1->TreeView1->SetSelectedNode(Form1->TreeView1->NodeAt(InstrumentNode));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    THostileDriverScript& script = DriverScript();
    script.cells[static_cast<std::size_t>(THostileCall::DevClear)] = ConsumeCells(input);
    const THostileCells send = ConsumeCells(input);
    script.cells[static_cast<std::size_t>(THostileCall::Send)] = send;
    script.cells[static_cast<std::size_t>(THostileCall::Receive)] = ConsumeCells(input);
    script.calls.clear();
    script.recordCalls = true;
    std::vector<TShownBox> boxes;
    RecordBoxes(&boxes);

    const bool ended = RunUntilProgramEnd([] { Form1->TreeView1->Click(); });

    RecordBoxes(nullptr);
    script.recordCalls = false;
    script.cells = {};
    const bool failed = (send.ibsta & gpib::ERR) != 0;
    const std::vector<std::string> heading{"Device Name = INST0", "GPIB Address = 5"};
    if (failed) {
        if (!ended)
            Finding("the program went on after a failed send, " + Describe(send));
        CheckErrorReport(send, boxes);
        if (script.calls != std::vector{THostileCall::DevClear, THostileCall::Send, THostileCall::ibonl})
            Finding("a failed send was not followed by the offline call alone, " + Describe(send));
        if (Form1->Memo1->Lines() != heading)
            Finding("the pane after a failed send shows '" + Form1->Memo1->Text() + "'");
    } else {
        if (ended || !boxes.empty())
            Finding("a send without ERR ended the program or showed a box, " + Describe(send));
        if (script.calls != std::vector{THostileCall::DevClear, THostileCall::Send, THostileCall::Receive})
            Finding("a send without ERR was not followed by the receive alone, " + Describe(send));
        std::vector<std::string> wanted = heading;
        wanted.emplace_back(Reply);
        if (Form1->Memo1->Lines() != wanted)
            Finding("the pane shows '" + Form1->Memo1->Text() + "', " + Describe(send));
    }
    SettleEvents();
    return 0;
}
