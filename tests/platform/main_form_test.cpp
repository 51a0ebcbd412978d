// The main window is the first form built, for as long as it lives: once it
// is destroyed the program's end must not reach for it.

#include "EmptyWindow.h"
#include "platform/Application.h"
#include "platform/TForm.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MainForm, IsTheFirstFormBuiltUntilItIsDestroyed)
{
    Application::Initialize();
    ASSERT_EQ(Application::MainForm(), nullptr);
    auto first = std::make_unique<TForm>(EmptyWindow);
    EXPECT_EQ(Application::MainForm(), first.get());
    {
        const TForm second(EmptyWindow);
        EXPECT_EQ(Application::MainForm(), first.get()) << "a later form took the main window's place";
    }
    EXPECT_EQ(Application::MainForm(), first.get()) << "a later form's end cleared the main window";
    first.reset();
    EXPECT_EQ(Application::MainForm(), nullptr) << "the destroyed main window is still the main window";
    const TForm next(EmptyWindow);
    EXPECT_EQ(Application::MainForm(), &next);
}

}  // namespace
