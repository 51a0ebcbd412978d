#pragma once

#include <memory>

class LastInstrumentClick;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The explorer's tree and pane written the way a plain Qt program would write
// them: a tree widget holding the explorer's nodes and a text box, at the
// window definition's places and sizes, shown beside the explorer's window. A
// left click on the last instrument's node makes that click's driver calls
// straight into the library and sets the pane's three lines in one step: the
// floor for the explorer's click in this toolkit.
class PlainClickWindow {
public:
    // Copies the nodes of the explorer's tree as the click left it.
    explicit PlainClickWindow(const LastInstrumentClick& click);
    ~PlainClickWindow();
    PlainClickWindow(const PlainClickWindow&) = delete;
    PlainClickWindow& operator=(const PlainClickWindow&) = delete;

    // As LastInstrumentClick's: no node selected, then the click up to the
    // frame that shows the reply.
    void Unselect() const;
    void Click() const;
    bool ShowsReply() const;

private:
    std::unique_ptr<QWidget> window_;
    QTreeWidget* tree_ = nullptr;
    QPlainTextEdit* pane_ = nullptr;
    QTreeWidgetItem* last_ = nullptr;
};
