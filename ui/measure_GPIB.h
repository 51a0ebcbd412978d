#pragma once

#include "driver/GPIB.h"
#include "platform/TButton.h"
#include "platform/TForm.h"
#include "platform/TLabel.h"
#include "platform/TMemo.h"
#include "platform/TPanel.h"
#include "platform/TTreeView.h"
#include "ui/TreeLayout.h"

#include <array>
#include <cstdint>

// The explorer's main window: the configuration tree of boards and
// instruments, and beside it the device properties pane. Its controls are
// those of the window definition, by their names.
class TForm1 : public TForm {
public:
    TForm1();

    TButton* const Button7 = ControlNamed<TButton>("Button7");
    TMemo* const Memo1 = ControlNamed<TMemo>("Memo1");
    TTreeView* const TreeView1 = ControlNamed<TTreeView>("TreeView1");
    TButton* const Button2 = ControlNamed<TButton>("Button2");
    TLabel* const Label1 = ControlNamed<TLabel>("Label1");
    TLabel* const Label2 = ControlNamed<TLabel>("Label2");
    TPanel* const Panel1 = ControlNamed<TPanel>("Panel1");
    TPanel* const Panel2 = ControlNamed<TPanel>("Panel2");

    void Button2Click(TObject* Sender);
    void Button7Click(TObject* Sender);
    void StartUp(TObject* Sender);
    void ShutDown(TObject* Sender);
    void ShowDeviceInfo(TObject* Sender);
    void ListGPIB();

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
