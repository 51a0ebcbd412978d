/*
 * Flattens the boards' listener lists into one node list in a single pass, each parent pushed
 * before its children, so parent links are plain indexes that later pushes never shift.
 */
#include "ui/TreeLayout.h"

TTreeLayout LayOutTree(const TBoardsFound& boards)
{
    TTreeLayout layout;
    layout.nodes.push_back({"My Computer", -1, std::nullopt});
    int boardNode = 0;
    for (std::size_t board = 0; board < boards.size(); ++board) {
        if (const std::optional<TListenerList>& listeners = boards[board]) {
            boardNode = static_cast<int>(layout.nodes.size());
            layout.nodes.push_back({"GPIB" + std::to_string(board), 0, std::nullopt});
            for (std::size_t position = 0; position < listeners->size(); ++position) {
                const std::int16_t address = (*listeners)[position];
                // Skipped entries still use up a position: the list 0, 5 gives only "INST1, Addr
                // 5".
                if (address == 0)
                    continue;
                layout.nodes.push_back(
                    {"INST" + std::to_string(position) + ", Addr " + std::to_string(address), boardNode,
                     TDeviceEntry{static_cast<std::int16_t>(position), address, static_cast<std::int16_t>(board)}});
            }
        }
        // Also runs for absent boards, which repeat the last index.
        layout.boardNodeIndex[board] = boardNode;
    }
    return layout;
}
