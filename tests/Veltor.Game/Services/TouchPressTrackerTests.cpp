#include "Veltor.Game/Services/TouchPressTracker.h"

#include "Veltor.Game/Services/ContainerWidget.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor {
namespace TouchPressTrackerTests {

struct TouchPressTrackerTest : ::testing::Test {
    TouchPressTrackerTest() {
        // Parent at (100, 100) sized 200 x 100; its children lie inside it.
        parent->Bounds = {100, 100, 200, 100};
        child->Bounds = {10, 10, 50, 20};   // (110, 110) .. (160, 130)
        sibling->Bounds = {0, 0, 100, 100}; // (100, 100) .. (200, 200)
        parent->AddChild(child);
        parent->AddChild(sibling);
        TouchPressTracker::End();
    }
    ~TouchPressTrackerTest() override { TouchPressTracker::End(); }

    std::shared_ptr<ContainerWidget> parent = std::make_shared<ContainerWidget>();
    std::shared_ptr<ContainerWidget> child = std::make_shared<ContainerWidget>();
    std::shared_ptr<ContainerWidget> sibling = std::make_shared<ContainerWidget>();
};

TEST_F(TouchPressTrackerTest, TheWidgetIsPressedWhileTheTouchStaysInsideIt) {
    EXPECT_FALSE(TouchPressTracker::IsPressing(child.get()));
    TouchPressTracker::Begin({120, 115}, child.get());
    EXPECT_TRUE(TouchPressTracker::Active());
    EXPECT_TRUE(TouchPressTracker::IsPressing(child.get()));
    // The right edge is outside.
    TouchPressTracker::Move({160, 115});
    EXPECT_FALSE(TouchPressTracker::IsPressing(child.get()));
    TouchPressTracker::Move({159, 129});
    EXPECT_TRUE(TouchPressTracker::IsPressing(child.get()));
    TouchPressTracker::Move({159, 130});
    EXPECT_FALSE(TouchPressTracker::IsPressing(child.get()));
    // The container of the pressed widget is pressed within its own bounds;
    // a sibling never is.
    EXPECT_TRUE(TouchPressTracker::IsPressing(parent.get()));
    EXPECT_FALSE(TouchPressTracker::IsPressing(sibling.get()));
    EXPECT_FALSE(TouchPressTracker::IsPressing(nullptr));
    TouchPressTracker::End();
    EXPECT_FALSE(TouchPressTracker::IsPressing(parent.get()));
    // Inactive, motion is not followed.
    TouchPressTracker::Move({0, 0});
    EXPECT_EQ(TouchPressTracker::Position(), Int2Pair(159, 130));
}

TEST_F(TouchPressTrackerTest, AWidgetGoneWhilePressedIsNoLongerPressed) {
    auto lone = std::make_shared<ContainerWidget>();
    lone->Bounds = {0, 0, 10, 10};
    TouchPressTracker::Begin({5, 5}, lone.get());
    EXPECT_TRUE(TouchPressTracker::IsPressing(lone.get()));
    // The tracker holds no reference: once the widget is gone the walk
    // finds nothing, even inside a widget's bounds.
    lone.reset();
    TouchPressTracker::Move({150, 150});
    EXPECT_FALSE(TouchPressTracker::IsPressing(parent.get()));
    // Without a pressed widget nothing is pressed, even inside.
    TouchPressTracker::Begin({150, 150}, nullptr);
    EXPECT_FALSE(TouchPressTracker::IsPressing(parent.get()));
}

} // namespace TouchPressTrackerTests
} // namespace Veltor
