#pragma once

#include "driver/GPIB.h"
#include "platform/qt/TForm.h"
#include "ui_measure_GPIB.h"

#include <array>
#include <cstdint>

class QObject;

// The instrument behind one instrument node of the tree.
struct TDeviceEntry {
    std::int16_t InstNo;  // position in its board's listener list, zeros counted
    std::int16_t Address;  // the listener list entry, its 16 bits unchanged
    std::int16_t Board;
};

// The explorer's main window: the configuration tree of boards and
// instruments, and beside it the device properties pane. Its controls are
// those of the window definition, by their names.
class TForm1 : public TForm, public Ui::TForm1 {
public:
    TForm1();

    void Button2Click(QObject* Sender);
    void Button7Click(QObject* Sender);
    void StartUp(QObject* Sender);
    void ShutDown(QObject* Sender);
    void ShowDeviceInfo(QObject* Sender);
    void ListGPIB();

    // The last absolute index a tree can reach: a root, 32 boards and 32
    // instruments on each.
    static constexpr int LastNodeIndex = 32 * (1 + 32);

    // What each instrument node stands for, by its absolute index 1 to
    // LastNodeIndex; entry 0 is never used. Only instrument nodes' entries are
    // written, and a rebuild clears none.
    std::array<TDeviceEntry, LastNodeIndex + 1> DeviceTable{};

    // For each board number, the absolute index of its node; for a board that
    // does not exist, that of the nearest lower board that does, or 0.
    std::array<std::int32_t, 32> BoardNodeIndex{};

private:
    bool IsBoardNode(int absoluteIndex) const;
};

// The main window, once the application has created it.
extern TForm1* Form1;

// The IEEE 488.2 identification query.
inline constexpr TGPIBBuffer IDNCommand = MakeGPIBBuffer("*IDN?");
