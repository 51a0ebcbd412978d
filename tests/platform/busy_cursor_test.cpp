// The busy cursor: shown while one lives, nested ones included, and the
// normal cursor back as soon as the last one is gone, with no move of the
// pointer needed.

#include "platform/Application.h"
#include "platform/BusyCursor.h"
#include "platform/testing/User.h"

#include <gtest/gtest.h>

#include <optional>

TEST(BusyCursor, ShownWhileOneLivesAndGoneWithTheLast)
{
    Application::Initialize();
    ASSERT_FALSE(User::BusyCursorShown());
    std::optional<TBusyCursor> outer;
    outer.emplace();
    EXPECT_TRUE(User::BusyCursorShown());
    {
        const TBusyCursor inner;
        EXPECT_TRUE(User::BusyCursorShown());
    }
    EXPECT_TRUE(User::BusyCursorShown()) << "the inner one ended the outer one's";
    outer.reset();
    EXPECT_FALSE(User::BusyCursorShown()) << "the busy cursor stayed";
}
