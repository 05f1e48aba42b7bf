/*
 * Exercises three sprite overlays through one templated fixture: one that loops between an opening
 * and a closing notice, one that plays once when an activity begins, and one that nothing
 * triggers. A test adjusts the config, calls Make() to build a unit, sends notices directly to the
 * overlay and ticks the sprites. Visibility and animation progress are checked apart, since an
 * overlay can advance while hidden. The later tests cover what the kinds share: offsets, the parts
 * they require, absent sequences and loading from text.
 */
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/LoopingOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OneShotOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/UntriggeredOverlay.h"
#include "Veltor.Mods.Common/Interfaces/ActivityNotification.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Veltor::Common {
namespace NotifiedSpriteOverlayTests {

// One overlay of the kind on a unit of the shown world; "lights" has 4
// frames, one step per tick.
template <class Overlay, class Config>
struct OverlayFixture {
    OverlayFixture() {
        // Any Config used here needs a Sequence field. The world shares the object, so later
        // changes through config count until Make() is called.
        config->Sequence = "lights";
        w.parts.push_back(config);
    }
    SimEntity& Make() {
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    // Needs Make() first, since unit is null until then.
    Overlay& Get() { return unit->Get<Overlay>(); }
    void Ticks(int n) { w.TickSprites(*unit, n); }
    // The overlay's own entry of the sprite body, drawn as the world draws it.
    size_t DrawnItems() {
        size_t items = 0;
        // Walks the whole rendered result, so a failure while drawing any item surfaces in the
        // caller. A count of 0 means that a hidden overlay adds nothing to draw.
        for (const SpriteDrawItem& item : unit->Get<SpriteBody>().Render(*unit, w.Renderer())) {
            (void)item;
            ++items;
        }
        return items;
    }

    std::shared_ptr<Config> config = std::make_shared<Config>();
    Veltor::Testing::SpriteOverlayWorld w;
    std::shared_ptr<SimEntity> unit;
};

using Looping = OverlayFixture<LoopingOverlay, LoopingOverlayConfig>;
using OneShot = OverlayFixture<OneShotOverlay, OneShotOverlayConfig>;
using Untriggered = OverlayFixture<UntriggeredOverlay, UntriggeredOverlayConfig>;

TEST(LoopingOverlay, ShowsAndReplaysFromTheOpeningNoticeAndHidesAtTheClosingOneWithoutReplaying) {
    Looping f;
    SimEntity& unit = f.Make();
    LoopingOverlay& overlay = f.Get();
    EXPECT_FALSE(overlay.Overlay().IsVisible()) << "hidden until started";
    // Moves the hidden animation off its first frame; otherwise frame 0 after the opening notice
    // would not prove a restart.
    f.Ticks(2);
    overlay.OnPairOpened(unit);
    EXPECT_TRUE(overlay.Active());
    EXPECT_TRUE(overlay.Overlay().IsVisible());
    EXPECT_EQ(overlay.Animation().CurrentFrame(), 0) << "from the first frame";
    // Four ticks pass through all four frames and wrap to 0. A sequence that was not replayed
    // would rest on frame 3.
    f.Ticks(4);
    EXPECT_EQ(overlay.Animation().CurrentFrame(), 0) << "replayed after its last frame";
    f.Ticks(2);
    overlay.OnPairOpened(unit);
    EXPECT_EQ(overlay.Animation().CurrentFrame(), 0) << "a start while active restarts it";
    f.Ticks(2);
    overlay.OnPairClosed(unit);
    EXPECT_FALSE(overlay.Active());
    EXPECT_FALSE(overlay.Overlay().IsVisible()) << "hidden at once";
    // The closing notice leaves the frame at 2, so it neither stops nor rewinds the animation.
    EXPECT_EQ(overlay.Animation().CurrentFrame(), 2);
    // One tick reaches frame 3 and the other five change nothing. Were it still looping, frame 2
    // plus six steps would end on frame 0.
    f.Ticks(6);
    EXPECT_EQ(overlay.Animation().CurrentFrame(), 3) << "ran to its end and was not replayed";
    EXPECT_FALSE(overlay.Animation().HasFrameStep());
}

TEST(LoopingOverlay, DisablingHidesItKeepingActiveAndPausingFreezesItVisible) {
    Looping f;
    f.config->Condition = std::make_shared<FlagExpression>("lit");
    f.config->SecondFlagExpression = std::make_shared<FlagExpression>("stopped");
    f.config->EvaluateDefaultConditions();
    SimEntity& unit = f.Make();
    LoopingOverlay& overlay = f.Get();
    // Started while "lit" is absent: the overlay remembers that it is active, and this is why
    // granting the flag shows it without a second start.
    overlay.Start(unit);
    EXPECT_TRUE(overlay.Active());
    EXPECT_FALSE(overlay.Overlay().IsVisible()) << "disabled";
    // The returned token is kept because RevokeFlag takes it, not the flag's name.
    const int32_t lit = unit.GrantFlag("lit");
    EXPECT_TRUE(overlay.Overlay().IsVisible());
    f.Ticks(1);
    unit.GrantFlag("stopped");
    // Unpaused, frame 1 plus three steps would wrap to 0, so 1 shows that the ticks had no effect.
    f.Ticks(3);
    EXPECT_EQ(overlay.Animation().CurrentFrame(), 1) << "paused";
    EXPECT_TRUE(overlay.Overlay().IsVisible()) << "and still shown";
    unit.RevokeFlag(lit);
    EXPECT_FALSE(overlay.Overlay().IsVisible());
    EXPECT_TRUE(overlay.Active());
}

TEST(UntriggeredOverlay, IsPlacedAndTickedButNeverShown) {
    Untriggered f;
    SimEntity& unit = f.Make();
    UntriggeredOverlay& overlay = f.Get();
    const auto& entries = unit.Get<SpriteBody>().Animations();
    // The body's list holds a pointer to the overlay's own placed animation, so the overlay must
    // outlive its entry. Being listed is what gets it ticked even though it is hidden.
    ASSERT_EQ(entries.back().Placed, &overlay.Overlay());
    f.Ticks(2);
    EXPECT_EQ(overlay.Animation().CurrentFrame(), 2);
    EXPECT_FALSE(overlay.Overlay().IsVisible());
    EXPECT_EQ(f.DrawnItems(), 0u);
}

TEST(OneShotOverlay, PlaysOnceWhenAnActivityBeginsIgnoringNoticesDuringThePlay) {
    OneShot f;
    SimEntity& unit = f.Make();
    OneShotOverlay& overlay = f.Get();
    EXPECT_FALSE(overlay.Placed().IsVisible());
    EXPECT_TRUE(overlay.Animation().DrawItemFlag());
    // Sent through the interface, as an activity would do it; this overlay reacts to the beginning
    // and ignores steps.
    for (ActivityNotification& n : unit.All<ActivityNotification>()) n.Step(unit, nullptr);
    EXPECT_FALSE(overlay.Playing()) << "a step is not a beginning";
    overlay.Began(unit, nullptr);
    f.Ticks(1);
    overlay.Began(unit, nullptr);
    EXPECT_TRUE(overlay.Playing());
    EXPECT_TRUE(overlay.Placed().IsVisible());
    EXPECT_EQ(overlay.Animation().CurrentFrame(), 1) << "the second notice did not restart it";
    // One tick before the ignored notice and three after it make up the four frames. A restart at
    // the second notice would leave it still playing here.
    f.Ticks(3);
    EXPECT_FALSE(overlay.Playing());
    EXPECT_FALSE(overlay.Placed().IsVisible());
    overlay.Began(unit, nullptr);
    EXPECT_TRUE(overlay.Playing()) << "a notice after the play plays it again";
    EXPECT_EQ(overlay.Animation().CurrentFrame(), 0);
    EXPECT_EQ(unit.Get<SpriteBody>().Animations().back().PaletteName, OneShotOverlayConfig::DefaultPalette);
}

TEST(NotifiedSpriteOverlays, SitAtTheirOffsetTurnedWithTheEntityAndAtTheCentreWithoutOne) {
    const Int3Offset offsets[] = {Int3Offset::Zero, Int3Offset(256, 0, 64)};
    for (const Int3Offset& local : offsets) {
        Looping looping;
        looping.config->Offset = local;
        SimEntity& a = looping.Make();
        OneShot oneShot;
        oneShot.config->Offset = local;
        SimEntity& b = oneShot.Make();
        const ModelFrameConfig& frame = *looping.w.frame;
        // The facings change on units that already exist, so the offset functions must read the
        // current facing on each call. Both worlds are turned alike, and the frame of the looping
        // one serves for both expected values.
        for (int32_t facing : {0, 256, 300, 700}) {
            SCOPED_TRACE(facing);
            looping.w.Facer(a).facing = TurnAngle(facing);
            oneShot.w.Facer(b).facing = TurnAngle(facing);
            const IntRotation quantised = frame.QuantizeRotation(IntRotation::FromYaw(TurnAngle(facing)), 8);
            const Int3Offset expected = frame.LocalToWorld(local.Rotate(quantised));
            // Rotating a zero offset yields zero at any facing; this checks the expected value
            // itself before it is used.
            if (local == Int3Offset::Zero) {
                EXPECT_EQ(expected, Int3Offset::Zero);
            }
            // With a model frame present the function is set even for a zero offset. It is
            // asserted first because the next line calls it.
            ASSERT_TRUE(looping.Get().Overlay().Offset());
            EXPECT_EQ(looping.Get().Overlay().Offset()(a.CenterPosition()), expected);
            EXPECT_FALSE(looping.Get().Overlay().ZOffset()) << "no depth function";
            const OffsetAnimation& placed = oneShot.Get().Placed();
            EXPECT_EQ(placed.Offset()(b.CenterPosition()), expected);
            // The one-shot overlay has a depth function, and it is given the shifted position, not
            // the centre. If expected were (0, 256, 64), the result would have to be -320; for a
            // zero offset it is 0.
            EXPECT_EQ(placed.ZOffset()(b.CenterPosition() + expected), -(expected.Y + expected.Z));
        }
    }
}

TEST(NotifiedSpriteOverlays, NeedASpriteBodyAndAModelFrameForAnOffset) {
    {
        // Each block has its own world, since a switch such as withSprites must be set before
        // Make(). A missing requirement shows as an exception during building.
        Looping f;
        f.w.withSprites = false;
        EXPECT_THROW(f.Make(), ArgumentError);
    }
    {
        OneShot f;
        f.config->Offset = Int3Offset(0, 64, 0);
        f.w.withFrame = false;
        EXPECT_THROW(f.Make(), ArgumentError);
    }
    {
        Untriggered f;
        f.w.withFrame = false;
        f.Make();
        // The function stays empty here, unlike the zero offset above with a frame. Code that
        // places the overlay has to test it before calling.
        EXPECT_FALSE(f.Get().Overlay().Offset()) << "no offset, no frame needed";
    }
}

// Drawing an animation that never found its sequence would fail the whole
// frame; such an overlay stays hidden instead.
TEST(NotifiedSpriteOverlays, ASequenceTheImageLacksLeavesTheOverlayHidden) {
    Looping looping;
    looping.config->Sequence = "no-such";
    SimEntity& a = looping.Make();
    looping.Get().Start(a);
    looping.Ticks(5);
    // Active() records the start notice alone, so it is true even though there is nothing to show;
    // visibility also needs a sequence that was found.
    EXPECT_TRUE(looping.Get().Active());
    EXPECT_FALSE(looping.Get().Overlay().IsVisible());
    EXPECT_NO_THROW(looping.DrawnItems());

    OneShot oneShot;
    oneShot.config->Sequence = "";
    SimEntity& b = oneShot.Make();
    oneShot.Get().Began(b, nullptr);
    oneShot.Ticks(2);
    // The one-shot overlay differs from the looping one: without a sequence the notice does not
    // even mark it as playing.
    EXPECT_FALSE(oneShot.Get().Playing());
    EXPECT_FALSE(oneShot.Get().Placed().IsVisible());
    EXPECT_NO_THROW(oneShot.DrawnItems());
}

TEST(NotifiedSpriteOverlays, TheRulesTextFillsTheFieldsOverTheirDefaults) {
    EXPECT_EQ(LoopingOverlayConfig().Sequence, LoopingOverlayConfig::DefaultSequence);
    EXPECT_EQ(UntriggeredOverlayConfig().Sequence, UntriggeredOverlayConfig::DefaultSequence);
    EXPECT_EQ(OneShotOverlayConfig().Sequence, NotifiedOneShotConfig::DefaultSequenceName);
    LoopingOverlayConfig looping;
    TypedObjectLoader::LoadFieldsFromTextNode(
        looping, Veltor::Testing::RulesNode({"Sequence: glow", "Palette: team", "Offset: 1,2,3",
                                             "PaletteIsPlayerPalette: true", "SecondFlagExpression: stopped"}));
    EXPECT_EQ(looping.Sequence, "glow");
    EXPECT_EQ(looping.Palette, "team");
    EXPECT_EQ(looping.Offset, Int3Offset(1, 2, 3));
    EXPECT_TRUE(looping.PaletteIsPlayerPalette);
    // The text becomes an expression object; the test checks that it exists, not how it evaluates.
    EXPECT_NE(looping.SecondFlagExpression, nullptr);
    OneShotOverlayConfig oneShot;
    TypedObjectLoader::LoadFieldsFromTextNode(oneShot,
                                              Veltor::Testing::RulesNode({"Sequence: spark", "Offset: 0,0,9"}));
    EXPECT_EQ(oneShot.Sequence, "spark");
    // The text does not mention a palette, so loading must leave the default untouched.
    EXPECT_EQ(oneShot.Palette, OneShotOverlayConfig::DefaultPalette);
    EXPECT_EQ(oneShot.Offset, Int3Offset(0, 0, 9));
}

} // namespace NotifiedSpriteOverlayTests
} // namespace Veltor::Common
