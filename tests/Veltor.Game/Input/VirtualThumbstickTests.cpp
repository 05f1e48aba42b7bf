/*
 * Moves a VirtualThumbstick about its centre and checks the knob offset, direction and magnitude
 * that follow. Begin sets the centre and makes the stick active, Move then follows the pointer,
 * and a changed radius lets the stick go.
 */
#include "Veltor.Game/Input/VirtualThumbstick.h"

#include <gtest/gtest.h>

#include <limits>

namespace Veltor {
namespace VirtualThumbstickTests {

TEST(VirtualThumbstickTest, KnobDirectionAndMagnitudePastTheDeadZone) {
    struct Case {
        Int2Pair pointer;
        Int2Pair knob;
        float directionX, directionY, magnitude;
    };
    // With radius 50 and dead zone 0.2, the magnitude is (length / 50 - 0.2) / 0.8, held to 0..1.
    // For (15, 20) the length is 25, so (0.5 - 0.2) / 0.8 gives 0.375. The knob stops at the
    // radius, and the direction has length 1 even inside the dead zone.
    const Case cases[] = {
        {{100, 0}, {50, 0}, 1.0f, 0.0f, 1.0f},
        {{10, 0}, {10, 0}, 1.0f, 0.0f, 0.0f}, // 0.2 is not above the dead zone
        {{30, 0}, {30, 0}, 1.0f, 0.0f, 0.5f},
        {{0, -200}, {0, -50}, 0.0f, -1.0f, 1.0f},
        {{15, 20}, {15, 20}, 0.6f, 0.8f, 0.375f},
        {{-30, -40}, {-30, -40}, -0.6f, -0.8f, 1.0f},
        {{0, 0}, {0, 0}, 0.0f, 0.0f, 0.0f}, // on the centre: everything zero
    };
    for (const Case& c : cases) {
        VirtualThumbstick stick(50, 0.2f);
        stick.Begin({1000, 500});
        stick.Move(Int2Pair(1000, 500) + c.pointer);
        EXPECT_TRUE(stick.Active());
        EXPECT_EQ(stick.KnobOffset(), c.knob) << c.pointer.X << "," << c.pointer.Y;
        EXPECT_FLOAT_EQ(stick.Direction().X, c.directionX);
        EXPECT_FLOAT_EQ(stick.Direction().Y, c.directionY);
        EXPECT_FLOAT_EQ(stick.Magnitude(), c.magnitude);
    }
}

TEST(VirtualThumbstickTest, ConstructorAndRadiusClampTheirValues) {
    // Keeping the dead zone below 1 leaves a range above it to scale by; at 1 the divisor would be
    // zero.
    EXPECT_FLOAT_EQ(VirtualThumbstick(50, 1.5f).DeadZone(), 0.99f);
    EXPECT_EQ(VirtualThumbstick(50, -0.5f).DeadZone(), 0.0f);
    EXPECT_EQ(VirtualThumbstick(50, std::numeric_limits<float>::quiet_NaN()).DeadZone(), 0.0f);
    EXPECT_EQ(VirtualThumbstick(0, 0.1f).Radius(), 1);
    EXPECT_EQ(VirtualThumbstick(-7, 0.1f).Radius(), 1);
    VirtualThumbstick fresh(40, 0.1f);
    EXPECT_FALSE(fresh.Active());
    EXPECT_EQ(fresh.Magnitude(), 0.0f);
}

TEST(VirtualThumbstickTest, OnlyANewRadiusReleasesTheStick) {
    VirtualThumbstick stick(50, 0.0f);
    stick.Begin({0, 0});
    stick.Move({20, 0});
    // Setting the radius it already has must not drop a stick in use.
    stick.SetRadius(50);
    EXPECT_TRUE(stick.Active());
    EXPECT_EQ(stick.KnobOffset(), Int2Pair(20, 0));
    stick.SetRadius(10);
    EXPECT_FALSE(stick.Active());
    EXPECT_EQ(stick.KnobOffset(), Int2Pair(0, 0));
    EXPECT_EQ(stick.Radius(), 10);
    // Inactive, motion is ignored; Update itself still works.
    stick.Move({5, 0});
    EXPECT_EQ(stick.KnobOffset(), Int2Pair(0, 0));
    stick.Update({5, 0});
    EXPECT_EQ(stick.KnobOffset(), Int2Pair(5, 0));
    // Half of the new radius of 10, with no dead zone to take off.
    EXPECT_FLOAT_EQ(stick.Magnitude(), 0.5f);
    stick.Reset();
    EXPECT_EQ(stick.Direction().X, 0.0f);
}

} // namespace VirtualThumbstickTests
} // namespace Veltor
