#pragma once

// A mouse click on the last instrument node of a full bench (of 32 boards
// unless told otherwise), whose instrument replies after one millisecond, and the driver calls that
// click makes (device clear, send, receive) made straight into the driver
// library: the two sides of the click figures. Needs the explorer's window
// shown and the driver library held (DriverLibrary.h).
class LastInstrumentClick {
public:
    // Builds the tree of the full bench, opens it and scrolls the last
    // instrument into view.
    explicit LastInstrumentClick(int boards = 32);

    // Leaves the node unselected, as before a first click: a click on the
    // selected node would start editing its text. Not part of the click.
    void Unselect() const;
    // The click, up to the frame that shows the reply.
    void Click() const;
    // Whether the pane shows the instrument's reply.
    bool ShowsReply() const;

    // The click's driver calls on their own.
    void DriverCalls() const;

private:
    int lastBoard_;
    int lastNode_;
};
