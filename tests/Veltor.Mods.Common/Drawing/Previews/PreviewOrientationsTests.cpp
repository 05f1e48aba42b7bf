/*
 * Checks the function objects that supply a preview's orientation, either from a fixed facing or
 * from a provider asked at call time, with or without a ground tilt. Making such a function
 * neither asks the provider nor fails on a null argument; both happen when it is called.
 */
#include "Veltor.Mods.Common/Drawing/Previews/PreviewOrientations.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace PreviewOrientationsTests {

// Tilted about two axes with the third at zero, so that tilting and turning give different results
// in different orders.
const IntRotation Ground(TurnAngle(40), TurnAngle(24), TurnAngle::Zero);

TEST(PreviewOrientationsTests, ProvidedFormsAskTheirProviderOncePerCallAndFollowIt) {
    int32_t asked = 0;
    TurnAngle facing(100);
    auto provider = std::make_shared<const PreviewFacing>([&] {
        ++asked;
        return facing;
    });
    auto flat = ProvidedFacingOrientation(provider);
    // The record is made with a zero facing, yet the results match records made with 100 and 300,
    // so the provider's facing replaces the stored one.
    auto tilted = ProvidedTiltedOrientation(provider, PreviewTilt::Make(TurnAngle::Zero, Ground));
    EXPECT_EQ((*flat)(), IntRotation::FromYaw(TurnAngle(100)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ((*tilted)(), (*FixedTiltedOrientation(PreviewTilt::Make(TurnAngle(100), Ground)))());
    EXPECT_EQ(asked, 2);
    facing = TurnAngle(300);
    EXPECT_EQ((*flat)(), IntRotation::FromYaw(TurnAngle(300)));
    EXPECT_EQ((*tilted)(), (*FixedTiltedOrientation(PreviewTilt::Make(TurnAngle(300), Ground)))());
    // Two functions called twice each make four requests, so no answer is kept or shared between
    // them.
    EXPECT_EQ(asked, 4);
}

TEST(PreviewOrientationsTests, TheTiltComesFirstThenTheTurnAboutTheTiltedUpAxis) {
    std::shared_ptr<const PreviewTilt> tilt = PreviewTilt::Make(TurnAngle(128), Ground);
    EXPECT_EQ(tilt->TiltedUp, Int3Offset(0, 0, 1024).Rotate(Ground));
    const IntRotation expected = Ground.Rotate(IntRotation(tilt->TiltedUp, TurnAngle(128)));
    EXPECT_EQ((*FixedTiltedOrientation(tilt))(), expected);
    // Rules out the reverse order, and the next check rules out a plain yaw that ignores the tilt.
    EXPECT_NE(expected, IntRotation(tilt->TiltedUp, TurnAngle(128)).Rotate(Ground));
    EXPECT_NE(expected, IntRotation::FromYaw(TurnAngle(128)));
    EXPECT_EQ((*FixedFacingOrientation(TurnAngle(128)))(), IntRotation::FromYaw(TurnAngle(128)));
    EXPECT_EQ((*CapturedFacing(TurnAngle(77)))(), TurnAngle(77));
}

TEST(PreviewOrientationsTests, TheIdentityIsACopyOfTheStoredValue) {
    const auto& identity = EntityPreviewValues::IdentityOrientation();
    IntRotation first = (*identity)();
    EXPECT_EQ(first, (*identity)());
    // Changes the local copy alone, so the next call must still return zero.
    first = first.WithYaw(TurnAngle(200));
    EXPECT_EQ((*identity)(), IntRotation::Zero);
    EXPECT_EQ(IntRotation::Zero, IntRotation());
}

TEST(PreviewOrientationsTests, AMissingRecordOrProviderFailsWhenTheFunctionRuns) {
    auto noTilt = FixedTiltedOrientation(nullptr);
    auto noProvider = ProvidedFacingOrientation(nullptr);
    // Here the pointer is valid but the function inside is empty, and the call must report the
    // same error as a null pointer.
    auto emptyProvider = ProvidedFacingOrientation(std::make_shared<const PreviewFacing>());
    auto neither = ProvidedTiltedOrientation(CapturedFacing(TurnAngle::Zero), nullptr);
    EXPECT_THROW((*noTilt)(), NullReferenceError);
    EXPECT_THROW((*noProvider)(), NullReferenceError);
    EXPECT_THROW((*emptyProvider)(), NullReferenceError);
    EXPECT_THROW((*neither)(), NullReferenceError);
}

} // namespace PreviewOrientationsTests
} // namespace Veltor::Common
