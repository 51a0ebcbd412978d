#pragma once

#include <QWidget>
#include <functional>

class QObject;

// The toolkit's top-level window. Its controls come from a window definition;
// the form adds what that toolkit promised: a place on the screen stored with
// the definition (the dynamic properties "Left" and "Top"), fonts stored in
// points at the design density of 96 dots per inch (a similar face standing
// in for a family that is missing), labels that size
// themselves to their text, the first control in tab order focused when the
// window first appears, and a creation and a destruction event fired at the
// moments they are due.
class TForm : public QWidget {
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TForm(QWidget* parent = nullptr);

    void SetOnCreate(TNotifyEvent handler);
    void SetOnDestroy(TNotifyEvent handler);

    // Once the window and its controls are built: applies the stored settings,
    // then runs the creation event while the window is still invisible.
    void DoCreate();

    // The start of the window's destruction: hides it, then runs the
    // destruction event. The controls stay as they are.
    void Destroy();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyDesignMetrics();
    void FocusFirstControl();

    TNotifyEvent onCreate_;
    TNotifyEvent onDestroy_;
    bool shownBefore_ = false;
};
