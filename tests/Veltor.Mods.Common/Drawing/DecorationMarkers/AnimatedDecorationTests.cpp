/*
 * Drives animated decorations through a small rendered world and checks what they draw, how their
 * frame moves with the ticks and which palette name they give. Plain decorations start from one
 * common configuration that a test then adjusts. The participant-cycling ones run mostly in
 * CycleScene, where a fake roster on the same entity can be refilled or switched off between
 * ticks. Their turn moves when a run of the sequence ends, and the turn picks the participant
 * whose name completes the palette name.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/AnimatedDecoration.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/ParticipantCycleDecoration.h"
#include "Veltor.Mods.Common/Interfaces/ParticipantRoster.h"

#include "DecorationMarkerWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AnimatedDecorationTests {

using Veltor::Testing::Drawn;
using Veltor::Testing::DecorationMarkerWorld;

// A participant list the test fills and switches.
class FakeRoster final : public Object, public ParticipantRoster {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeRoster>("MarkerTestRoster").Interface<ParticipantRoster>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool RosterDisabled() const override { return disabled; }
    bool RosterActive() const override { return active; }
    // A view of the list, not a copy: what a test puts into listed shows at the next call, and a
    // span taken earlier must not be used once the list has changed.
    std::span<ParticipantObject* const> RosterParticipants() const override { return listed; }

    std::vector<ParticipantObject*> listed;
    bool active = true;
    bool disabled = false;
};

// Each call makes a new configuration, so a test can change its own without touching another's.
std::shared_ptr<AnimatedDecorationConfig> Beacon() {
    auto config = std::make_shared<AnimatedDecorationConfig>();
    config->Image = "beacon";
    config->Sequence = "blink";
    return config;
}

TEST(AnimatedDecoration, CentresItsFrameOnThePointInItsPalette) {
    DecorationMarkerWorld w;
    auto beacon = Beacon();
    beacon->Palette = "player";
    beacon->PaletteIsPlayerPalette = true;
    auto plain = std::make_shared<AnimatedDecorationConfig>();
    plain->Sequence = "idle";
    // Parts go in before Start, which hands them to the unit's rules. The checks below rely on
    // this order: beacon is decoration 0, plain is decoration 1.
    w.parts = {beacon, plain};
    w.Start();
    const std::shared_ptr<SimEntity> unit = w.Make("unit", 1);
    std::vector<AnimatedDecoration*> decorations;
    for (AnimatedDecoration& d : unit->All<AnimatedDecoration>()) decorations.push_back(&d);
    ASSERT_EQ(decorations.size(), 2u);

    // A 7 x 5 frame drawn at (100, 50) starts at (97, 48).
    const RenderableList items = Drawn(decorations[0]->RenderAt(*unit, w.Renderer(), {100, 50}));
    ASSERT_EQ(items.size(), 1u);
    const auto& sprite = dynamic_cast<const ScreenSpriteRenderable&>(*items[0]);
    // Half of each side is taken off, rounded down: 100 - 7 / 2 = 97 and 50 - 5 / 2 = 48.
    EXPECT_EQ(sprite.ViewPosition(), Int2Pair(97, 48));
    // The world position stays the unit's own; the point given to RenderAt sets only the screen
    // position.
    EXPECT_EQ(sprite.Position(), w.Spot(*unit).at);
    EXPECT_EQ(w.SequenceOf(sprite.Sprite().get(), "beacon"), "blink");
    // The configured name is a prefix to the owner's internal name: the unit belongs to player 1,
    // so "player" is joined with "Multi1".
    EXPECT_EQ(decorations[0]->PaletteNameFor(*unit), "playerMulti1");

    // Without an Image the kind names the image.
    EXPECT_EQ(decorations[1]->ImageName(), "unit");
    EXPECT_EQ(decorations[1]->Animation().Image(), "unit");
    EXPECT_EQ(decorations[1]->PaletteNameFor(*unit), std::string(MarkerDefaults::Palette));
}

TEST(AnimatedDecoration, LoopsWithTheTicksAndStandsStillWhileTheWorldIsPaused) {
    DecorationMarkerWorld w;
    w.parts = {Beacon()};
    w.Start();
    const std::shared_ptr<SimEntity> unit = w.Make();
    AnimatedDecoration& beacon = unit->Get<AnimatedDecoration>();
    std::vector<int32_t> frames;
    for (int i = 0; i < 4; ++i) {
        beacon.Tick(*unit);
        frames.push_back(beacon.Animation().CurrentFrame());
    }
    // One frame a tick from frame 0, wrapping after the third frame.
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 0, 1}));
    w.World().SetPaused(true);
    beacon.Tick(*unit);
    EXPECT_EQ(beacon.Animation().CurrentFrame(), 1);
}

TEST(AnimatedDecoration, WithoutASequenceDrawsNothing) {
    DecorationMarkerWorld w;
    auto bare = Beacon();
    // The image stays set, so the missing sequence alone decides that nothing is drawn.
    bare->Sequence.reset();
    w.parts = {bare};
    w.Start();
    const std::shared_ptr<SimEntity> unit = w.Make();
    EXPECT_TRUE(Drawn(unit->Get<AnimatedDecoration>().RenderAt(*unit, w.Renderer(), {0, 0})).empty());
}

// A unit that carries a fake roster and the cycling decoration that reads it, with direct pointers
// to both.
struct CycleScene {
    explicit CycleScene(int listed) {
        auto cycle = std::make_shared<ParticipantCycleDecorationConfig>();
        cycle->Image = "beacon";
        cycle->Sequence = "blink";
        cycle->Palette = "p";
        cycle->PaletteIsPlayerPalette = true;
        w.parts = {std::make_shared<Veltor::Testing::FactoryConfig>(Veltor::Testing::Makes<FakeRoster>()), cycle};
        w.Start();
        // Listed before the entity is made, as a list that is filled already.
        unit = w.Make();
        roster = &unit->Get<FakeRoster>();
        // The two players alternate, so a count of 3 lists Multi0, Multi1, Multi0.
        for (int i = 0; i < listed; ++i) roster->listed.push_back(w.players[static_cast<std::size_t>(i % 2)]);
        decoration = &unit->Get<ParticipantCycleDecoration>();
    }
    // Ticks until the next run of the sequence has ended.
    void PlayRun() {
        // A changed turn is the sign that a run has ended. The limit of ten ticks, well over the
        // three frames of "blink", ends the loop even when the animation is held and the turn
        // cannot change.
        const int32_t turn = decoration->Turn();
        for (int i = 0; i < 10 && decoration->Turn() == turn; ++i) decoration->Tick(*unit);
    }

    DecorationMarkerWorld w;
    std::shared_ptr<SimEntity> unit;
    // This pointer and the next lead into components of unit and are valid only as long as it
    // lives.
    FakeRoster* roster = nullptr;
    ParticipantCycleDecoration* decoration = nullptr;
};

TEST(ParticipantCycleDecoration, TakesTheNextParticipantsPaletteAfterEachRun) {
    CycleScene s(0);
    // The list was empty when the first turn was taken: the turn is 1 and
    // stays clear of the count.
    EXPECT_EQ(s.decoration->Turn(), 1);
    // With turn 1 in a list of two the cycle begins at index 1, so Multi1 comes before Multi0.
    s.roster->listed = {s.w.players[0], s.w.players[1]};
    std::vector<std::string> palettes;
    for (int run = 0; run < 4; ++run) {
        palettes.push_back(s.decoration->PaletteNameFor(*s.unit));
        s.PlayRun();
    }
    EXPECT_EQ(palettes, (std::vector<std::string>{"pMulti1", "pMulti0", "pMulti1", "pMulti0"}));
}

TEST(ParticipantCycleDecoration, ATurnPastAShrunkListKeepsGrowingAndTakesTheRemainder) {
    CycleScene s(0);
    s.roster->listed = {s.w.players[0], s.w.players[1], s.w.players[0]};
    s.PlayRun();
    ASSERT_EQ(s.decoration->Turn(), 2);
    // Two entries remain, so turn 2 now lies past their indices 0 and 1.
    s.roster->listed.pop_back();
    std::vector<int32_t> turns;
    std::vector<std::string> palettes;
    for (int run = 0; run < 3; ++run) {
        s.PlayRun();
        turns.push_back(s.decoration->Turn());
        // Read after the turn has moved: 3 % 2 = 1 gives Multi1, 4 % 2 = 0 gives Multi0 and 5 % 2
        // = 1 gives Multi1 again.
        palettes.push_back(s.decoration->PaletteNameFor(*s.unit));
    }
    EXPECT_EQ(turns, (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(palettes, (std::vector<std::string>{"pMulti1", "pMulti0", "pMulti1"}));
}

TEST(ParticipantCycleDecoration, AnEmptyOrStoppedListHidesItAndHoldsTheAnimation) {
    CycleScene s(0);
    EXPECT_FALSE(s.decoration->IsShown(*s.unit));
    EXPECT_EQ(s.decoration->PaletteNameFor(*s.unit), "p") << "no remainder by an empty list";
    EXPECT_TRUE(Drawn(s.decoration->Render(*s.unit, s.w.Renderer(), s.w.Host(*s.unit))).empty());
    // Five ticks would carry a three-frame run past its end, so an unchanged frame and turn show
    // that the animation is held.
    for (int i = 0; i < 5; ++i) s.decoration->Tick(*s.unit);
    EXPECT_EQ(s.decoration->Animation().CurrentFrame(), 0);
    EXPECT_EQ(s.decoration->Turn(), 1);

    s.roster->listed = {s.w.players[0]};
    EXPECT_TRUE(s.decoration->IsShown(*s.unit));
    EXPECT_EQ(Drawn(s.decoration->Render(*s.unit, s.w.Renderer(), s.w.Host(*s.unit))).size(), 1u);
    s.roster->active = false;
    s.decoration->Tick(*s.unit);
    EXPECT_EQ(s.decoration->Animation().CurrentFrame(), 0) << "inactive";
    s.roster->active = true;
    s.roster->disabled = true;
    s.decoration->Tick(*s.unit);
    EXPECT_EQ(s.decoration->Animation().CurrentFrame(), 0) << "disabled";
    s.roster->disabled = false;
    // The animation goes on from the held frame 0 and does not catch up on the ticks it missed.
    s.decoration->Tick(*s.unit);
    EXPECT_EQ(s.decoration->Animation().CurrentFrame(), 1);
}

// No roster is among the parts, so the decoration holds a null one and IsShown has to answer
// without it.
TEST(ParticipantCycleDecoration, WithoutAListItIsNeverShown) {
    DecorationMarkerWorld w;
    auto cycle = std::make_shared<ParticipantCycleDecorationConfig>();
    cycle->Image = "beacon";
    cycle->Sequence = "blink";
    w.parts = {cycle};
    w.Start();
    const std::shared_ptr<SimEntity> unit = w.Make();
    const ParticipantCycleDecoration& decoration = unit->Get<ParticipantCycleDecoration>();
    EXPECT_EQ(decoration.Roster(), nullptr);
    EXPECT_FALSE(decoration.IsShown(*unit));
}

} // namespace AnimatedDecorationTests
} // namespace Veltor::Common
