/*
 * Checks an overlay that plays an optional start sequence, a running sequence and an optional end
 * sequence in answer to two kinds of notice carrying bits. Of those bits, the one with value 2
 * drives it. The first notice begins the play, and the second is compared with the remembered
 * state to find a rising or falling edge. The tests send notices by hand, tick the sprites, and
 * read Busy(), the sequence name and the frame.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivitySequenceOverlay.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Common {
namespace ActivitySequenceOverlayTests {

// The overlay loops "lights" (4 frames); "make" has 3, "fill" 5; one step
// per tick.
struct OverlayFixture {
    OverlayFixture() {
        // The world holds the same config object, so a test can still change it through config
        // until Make() is called.
        config->Sequence = "lights";
        w.parts.push_back(config);
    }
    SimEntity& Make() {
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    // Valid only after Make(), which fills unit; the helpers below depend on it too.
    ActivitySequenceOverlay& Get() { return unit->Get<ActivitySequenceOverlay>(); }
    void First(int32_t bits) { Get().NotifyFirst(*unit, nullptr, bits); }
    void Second(int32_t bits) { Get().NotifySecond(*unit, nullptr, bits); }
    void Ticks(int n) { w.TickSprites(*unit, n); }
    bool Shown() { return Get().Overlay().IsVisible(); }

    std::shared_ptr<ActivitySequenceOverlayConfig> config = std::make_shared<ActivitySequenceOverlayConfig>();
    Veltor::Testing::SpriteOverlayWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(ActivitySequenceOverlay, TheStartPlaysThenTheLoopStaysUntilTheEndSequenceHasPlayed) {
    OverlayFixture f;
    f.config->StartSequence = "make";
    f.config->EndSequence = "fill";
    f.Make();
    EXPECT_FALSE(f.Shown()) << "the first play is not shown";
    f.First(1);
    EXPECT_FALSE(f.Get().Busy()) << "bit 0 means nothing";
    f.First(2);
    EXPECT_TRUE(f.Shown());
    EXPECT_EQ(f.Get().CurrentName(), "make");
    f.Ticks(3);
    EXPECT_EQ(f.Get().CurrentName(), "lights");
    f.Ticks(9);
    EXPECT_TRUE(f.Get().Busy()) << "the loop keeps it shown";
    f.Second(2);
    EXPECT_EQ(f.Get().CurrentName(), "lights") << "with a start sequence the rising edge does nothing";
    // 3 still contains the bit of value 2, so nothing falls. The next notice, 1, drops it and
    // starts the end sequence.
    f.Second(3);
    f.Second(1);
    EXPECT_FALSE(f.Get().LastActive());
    EXPECT_EQ(f.Get().CurrentName(), "fill") << "the falling edge plays the end sequence";
    EXPECT_EQ(f.Get().Animation().CurrentFrame(), 0);
    // "fill" has five frames, so five ticks finish it and the overlay becomes idle and hidden.
    f.Ticks(5);
    EXPECT_FALSE(f.Get().Busy());
    EXPECT_FALSE(f.Shown());
}

TEST(ActivitySequenceOverlay, WithoutAStartSequenceTheRisingEdgeReplaysTheRunningSequenceOnce) {
    OverlayFixture f;
    f.Make();
    // Lets the unseen four-frame play from creation run out, so frame 0 below must come from the
    // replay.
    f.Ticks(4);
    f.Second(2);
    EXPECT_TRUE(f.Get().Busy());
    EXPECT_EQ(f.Get().CurrentName(), "lights");
    EXPECT_EQ(f.Get().Animation().CurrentFrame(), 0);
    f.Second(2);
    f.Ticks(4);
    EXPECT_FALSE(f.Get().Busy()) << "ends with the replay";
    // The bit was not cleared since the previous notice, yet the sequence plays again: once a play
    // has ended, a notice with the bit set is enough.
    f.Second(2);
    EXPECT_TRUE(f.Get().Busy()) << "rises while the bit stays set";
    f.Ticks(1);
    f.Second(0);
    EXPECT_TRUE(f.Get().Busy()) << "a falling edge without an end sequence changes nothing";
    EXPECT_EQ(f.Get().Animation().CurrentFrame(), 1);
}

TEST(ActivitySequenceOverlay, AFirstNoticeWithoutTheBitLeavesNoFallingEdge) {
    OverlayFixture f;
    f.config->EndSequence = "fill";
    f.Make();
    f.Second(2);
    f.Ticks(4);
    ASSERT_FALSE(f.Get().Busy());
    // The earlier notice left the bit remembered as set. This one clears that memory, so the
    // following Second(0) sees no change and the end sequence is not played.
    f.First(0);
    f.Second(0);
    EXPECT_FALSE(f.Get().Busy());
    f.Second(2);
    f.Ticks(4);
    // The same steps without a first notice in between: the remembered bit now drops and "fill"
    // starts.
    f.Second(0);
    EXPECT_TRUE(f.Get().Busy()) << "this one falls";
    EXPECT_EQ(f.Get().CurrentName(), "fill");
}

TEST(ActivitySequenceOverlay, TakesDamageVariantsHidesWhileDisabledAndDrawsInFrontOfTheBody) {
    OverlayFixture f;
    f.config->StartSequence = "make";
    f.config->Condition = std::make_shared<FlagExpression>("lit");
    f.config->EvaluateDefaultConditions();
    SimEntity& unit = f.Make();
    // Set before the notice because the damage variant is chosen when a sequence starts.
    f.w.Spot(unit).damageState = static_cast<int32_t>(DamageState::Battered);
    f.First(2);
    EXPECT_EQ(f.Get().CurrentName(), "heavy-make");
    EXPECT_FALSE(f.Shown()) << "disabled";
    // The start sequence was already running while disabled, so enabling shows it at once without
    // another notice.
    unit.GrantFlag("lit");
    EXPECT_TRUE(f.Shown());
    f.Ticks(3);
    EXPECT_EQ(f.Get().CurrentName(), "heavy-lights");
    DamageEvent event;
    event.NewState = DamageState::Intact;
    // A sequence started as another ends waits out one frame more.
    f.Ticks(2);
    f.Get().OnDamageStateChanged(unit, event);
    EXPECT_EQ(f.Get().CurrentName(), "lights");
    EXPECT_EQ(f.Get().Animation().CurrentFrame(), 1) << "in place";
    const OffsetAnimation& placed = f.Get().Overlay();
    // The depth is 1 rather than 0, which places the overlay just in front of the body.
    EXPECT_EQ(placed.ZOffset()(unit.CenterPosition()), 1);
}

// Playing a sequence the image lacks would fail the frame: nothing plays.
TEST(ActivitySequenceOverlay, SequencesTheImageLacksPlayNothing) {
    // All three names are absent from the image, so neither the start notice nor the later one
    // finds a sequence to play, and Busy() must stay false.
    OverlayFixture f;
    f.config->Sequence = "none";
    f.config->StartSequence = "nothing";
    f.config->EndSequence = "nought";
    f.Make();
    f.First(2);
    EXPECT_FALSE(f.Get().Busy());
    f.Second(0);
    EXPECT_FALSE(f.Get().Busy());
    EXPECT_NO_THROW(f.Ticks(3));
    EXPECT_FALSE(f.Shown());
}

TEST(ActivitySequenceOverlay, LoadsFromRulesText) {
    // The default is declared on AnimationWhileNotifiedConfig, so this fails if the overlay's
    // config replaces it with another name.
    EXPECT_EQ(ActivitySequenceOverlayConfig().Sequence, AnimationWhileNotifiedConfig::DefaultSequenceName);
    ActivitySequenceOverlayConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, Veltor::Testing::RulesNode({"StartSequence: open", "Sequence: on", "EndSequence: close"}));
    EXPECT_EQ(config.StartSequence, "open");
    EXPECT_EQ(config.Sequence, "on");
    EXPECT_EQ(config.EndSequence, "close");
}

} // namespace ActivitySequenceOverlayTests
} // namespace Veltor::Common
