// The message boxes as a test's presenter receives them: each kind with its
// caption, the driver's bytes read in the system code page, and the main
// window held from input while the box is open.

#include "EmptyWindow.h"
#include "platform/Application.h"
#include "platform/MessageDialog.h"
#include "platform/TForm.h"
#include "platform/testing/User.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Shown {
    TMessageBoxKind kind;
    std::string caption;
    std::string text;
    bool mainWindowTookInput;
    bool operator==(const Shown&) const = default;
};

TEST(MessageBoxes, PresenterReceivesEachKindWhileTheMainWindowIsHeld)
{
    Application::Initialize();
    Application::SetTitle("Vostrel");
    TForm window(EmptyWindow);
    User::ShowAndWait(window);
    std::vector<Shown> shown;
    SetMessageBoxPresenter([&](TMessageBoxKind kind, const std::string& caption, const std::string& text) {
        shown.push_back({kind, caption, text, User::AcceptsInput(window)});
    });
    ShowErrorBox("LoadLibrary FAILED!");
    ShowNoticeBox("No GPIB devices found.");
    // B5 is the micro sign in the Western code page, and not UTF-8 at all:
    // either way the box shows it.
    ShowErrorBox("Send Error  ibsta = $C120  \xB5");
    SetMessageBoxPresenter(nullptr);
    EXPECT_EQ(shown, (std::vector<Shown>{{TMessageBoxKind::Error, "Error", "LoadLibrary FAILED!", false},
                                         {TMessageBoxKind::Notice, "Vostrel", "No GPIB devices found.", false},
                                         {TMessageBoxKind::Error, "Error", "Send Error  ibsta = $C120  \xC2\xB5", false}}));
    EXPECT_TRUE(User::AcceptsInput(window)) << "the main window stayed held after the boxes";
}

}  // namespace
