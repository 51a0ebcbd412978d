/*
 * Searches the boards first, then turns the found devices into named instruments by way of the
 * tree layout, and sends the query, if there is one, last. Results are matched to boards by
 * position, so the search and the filling of the result run over the same range of numbers.
 */
#include "BusScan.h"

#include "driver/GPIB.h"

#include <algorithm>

bool TBusScan::AnyInstrument() const
{
    return std::any_of(boards.begin(), boards.end(),
                       [](const TScannedBoard& board) { return !board.instruments.empty(); });
}

// The boards are searched first, all of them, as the window does before it
// builds its tree; the instruments' names come from the tree's own layout.
TBusScan ScanBus(std::optional<int> onlyBoard, const std::optional<std::string>& query,
                 const std::function<void()>& betweenCalls)
{
    const int first = onlyBoard.value_or(0);
    const int last = onlyBoard.value_or(31);
    TBoardsFound found;
    for (int board = first; board <= last; ++board) {
        const bool exists = FindBoard(board) != -1;
        betweenCalls();
        if (exists) {
            found[static_cast<std::size_t>(board)] = FindDevices(board);
            betweenCalls();
        }
    }

    TBusScan scan;
    scan.query = query;
    for (int board = first; board <= last; ++board)
        scan.boards.push_back({board, "GPIB" + std::to_string(board), found[static_cast<std::size_t>(board)].has_value(), {}});
    // A board sits at its number minus `first`: with `onlyBoard` 5 there is one entry, and a node
    // of board 5 goes to index 5 - 5 = 0.
    for (const TTreeLayout::TNode& node : LayOutTree(found).nodes) {
        if (node.device)
            scan.boards[static_cast<std::size_t>(node.device->Board - first)].instruments.push_back(
                {*node.device, node.text, std::nullopt});
    }
    // Replies stay unset here, which the reports tell apart from an empty reply.
    if (!query)
        return scan;
    const TGPIBBuffer command = MakeGPIBBuffer(*query);
    for (TScannedBoard& board : scan.boards) {
        for (TScannedInstrument& instrument : board.instruments) {
            instrument.reply = QueryDevice(board.board, static_cast<std::uint16_t>(instrument.device.Address), command);
            betweenCalls();
        }
    }
    return scan;
}
