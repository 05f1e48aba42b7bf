/*
 * Runs short Lua snippets against a shown world and checks the camera, beacon and highlight
 * globals by their effect on the viewport, the effect list and the highlight list. Stage builds
 * the world, two participants and a script context in which both are Lua globals, and it can leave
 * out the highlight list. A highlight is in its list as soon as the script returns, while a beacon
 * enters the world at the next tick, so the tests tick before they count beacons. Whether a
 * highlight is visible is found by calling its condition, which depends on the participant whose
 * view is shown.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptBeaconGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptCameraGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptHighlightGlobals.h"

#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Effects/SpriteEffect.h"
#include "Veltor.Mods.Common/Notices/TimedHighlight.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"
#include "Veltor.Mods.Common/Scripting/Globals/BeaconConfig.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptPositionGlobals.h"

#include "../../Effects/ShownEffectWorld.h"
#include "../../Helpers/OfferedSequences.h"

#include "GlobalTableTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptCameraAndHighlightGlobalsTests {

// A shown 16 x 16 world whose world entity offers sprite sequences and,
// when asked, keeps a highlight list; "first" (local, with a beacon look)
// and "second" (no entity of its own) take part.
struct Stage {
    // The rules passed to shown use offered, which is why offered is declared first: members are
    // constructed in declaration order, whatever the order of this list.
    explicit Stage(bool withHighlightList)
        : offered("beacon:\n    arrive:\n        Length: 2\n    idle:\n        Length: 4\n"),
          shown([this, withHighlightList](::Veltor::Testing::DescriptorTable& rules) {
              std::vector<::Veltor::Testing::FactoryConfig::Factory> world{
                  [this](EntityInitContext&) { return offered.Part(); }};
              // Without this part the world entity has no highlight list, so tests that read
              // Highlights() need a Stage made with true.
              if (withHighlightList) world.push_back(::Veltor::Testing::Makes<TimedHighlightList>());
              rules.Add("world", std::move(world));
              auto look = std::make_shared<BeaconConfig>();
              look->ArrivalSequence = "arrive";
              look->LoopSequence = "idle";
              look->UsePlayerPalette = false;
              look->Palette = "";
              rules.AddConfigs("player", {look});
          }) {
        players = shown.Participants({{"first", 1}, {"second", 2}});
        // Builds an entity for the first participant alone. The beacon look comes with the
        // "player" rules, so the second has none until a test builds its entity too.
        players[0]->BuildParticipantEntity();
        shown.World().SetViewingParticipant(players[0]);
        // The tables are registered before the context is created, because the context receives
        // this registry in its constructor.
        types.Add<ScriptCameraGlobals>();
        types.Add<ScriptBeaconGlobals>();
        types.Add<ScriptHighlightGlobals>();
        types.Add<ScriptPositionGlobals>();
        context = std::make_unique<ScriptContext>(shown.World(), &shown.Renderer(), types, std::vector<std::string>{},
                                                  GlobalTableTesting::QuietOptions());
        context->RegisterGlobal("first", players[0]);
        context->RegisterGlobal("second", players[1]);
    }
    // The destructor body runs before any member is destroyed, so the context is disposed while
    // the world and renderer it was given still exist.
    ~Stage() { context->Dispose(); }

    std::vector<ScriptValue> Run(const std::string& code) { return context->Runtime()->Run(code, "test"); }
    std::string ErrorOf(const std::string& code) { return GlobalTableTesting::ErrorOf(*context, code); }
    TimedHighlightList* Highlights() { return shown.World().WorldEntity()->GetOrDefault<TimedHighlightList>(); }
    // Counts just the sprite effects, so other kinds of effect in the world do not disturb the
    // result.
    int32_t Beacons() {
        int32_t count = 0;
        for (const auto& effect : shown.World().Effects())
            if (dynamic_cast<const SpriteEffect*>(effect.get()) != nullptr) ++count;
        return count;
    }

    Testing::OfferedSequences offered;
    Veltor::Testing::ShownEffectWorld shown;
    std::vector<ParticipantObject*> players;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
};

TEST(ScriptCameraGlobalsTest, CameraReadsBackWhereTheViewportCentred) {
    Stage stage(false);
    // A window smaller than the map, so that the view has room to move.
    stage.shown.shown.target.window = {320, 240};
    stage.shown.Renderer().Viewport().FollowWindowSize();
    const auto read = [&] {
        Int3Position position;
        EXPECT_TRUE(
            ScriptValueConversions::TryGetHostValueAs(stage.Run("return Camera.CameraPosition").at(0), position));
        return position;
    };
    stage.Run("Camera.CameraPosition = Position.New(4096, 5120, 0)");
    const Int3Position first = read();
    // The value is compared with the viewport's actual centre and not with the position the script
    // asked for, so the test still holds if the viewport adjusts the request.
    EXPECT_EQ(first, stage.shown.Renderer().Viewport().CentrePosition());
    stage.Run("Camera.CameraPosition = Position.New(8192, 8192, 0)");
    const Int3Position second = read();
    EXPECT_EQ(second, stage.shown.Renderer().Viewport().CentrePosition());
    // Guards against a setter that does nothing: both comparisons above would pass if the camera
    // had never moved.
    EXPECT_NE(first, second);
}

TEST(ScriptBeaconGlobalsTest, BeaconEntersAtTheEndOfTheFrameWithItsHighlightWhenAsked) {
    Stage stage(true);
    stage.Run("Beacon.PlaceBeacon(first, Position.New(2048, 2048, 0), 50, false)");
    // Checked before the tick to show that the script call does not put the beacon into the world
    // at once.
    EXPECT_EQ(stage.Beacons(), 0);
    stage.shown.World().Tick();
    EXPECT_EQ(stage.Beacons(), 1);
    EXPECT_TRUE(stage.Highlights()->Markers().empty()) << "a cleared flag adds no highlight";

    stage.Run("Beacon.PlaceBeacon(first, Position.New(3072, 2048, 0), 50, true)");
    ASSERT_EQ(stage.Highlights()->Markers().size(), 1u);
    const TimedHighlight& marker = *stage.Highlights()->Markers()[0];
    EXPECT_EQ(marker.Position, Int3Position(3072, 2048, 0));
    EXPECT_EQ(marker.Colour, stage.players[0]->Colour());
    EXPECT_TRUE(marker.Condition()) << "shown in the owner's view";

    // Another side's beacon, seen through the first participant's eyes:
    // shown while its owner counts the viewer an ally.
    stage.players[1]->BuildParticipantEntity();
    stage.Run("Beacon.PlaceBeacon(second, Position.New(1024, 2048, 0), 50, true)");
    ASSERT_EQ(stage.Highlights()->Markers().size(), 2u);
    const TimedHighlight& theirs = *stage.Highlights()->Markers()[1];
    EXPECT_FALSE(theirs.Condition());
    // The mask is set on the beacon's owner, not on the viewer; with the value 1 the owner counts
    // the first participant as an ally. The condition is worked out at each call, so the same
    // marker turns visible and, with mask 0, hidden again.
    stage.players[1]->SetAlliedMask(1);
    EXPECT_TRUE(theirs.Condition()) << "shown to the owner's allies";
    stage.players[1]->SetAlliedMask(0);
    EXPECT_FALSE(theirs.Condition());
}

TEST(ScriptBeaconGlobalsTest, SideWithoutBeaconLookRaisesAndMakesNothing) {
    Stage stage(true);
    EXPECT_NE(
        stage.ErrorOf("Beacon.PlaceBeacon(second, Position.New(2048, 2048, 0), 50, true)").find("beacon configuration"),
        std::string::npos);
    // The tick gives a wrongly queued beacon the chance to appear; without it the count would be 0
    // in any case.
    stage.shown.World().Tick();
    EXPECT_EQ(stage.Beacons(), 0);
    EXPECT_TRUE(stage.Highlights()->Markers().empty());
}

TEST(ScriptHighlightGlobalsTest, HighlightShowsInTheParticipantsViewOnly) {
    Stage stage(true); // the world is seen through the first participant's eyes
    // Lua passes the colour as a signed 32-bit number: -16776961 + 4294967296 = 4278190335, which
    // is 0xFF0000FF, opaque blue in ARGB order. In the same way -1 is 0xFFFFFFFF, opaque white.
    stage.Run("Highlight.AddHighlight(second, Position.New(1024, 1024, 0), -16776961, 30)");
    stage.Run("Highlight.AddHighlight(first, Position.New(2048, 1024, 0), -1, 30)");
    ASSERT_EQ(stage.Highlights()->Markers().size(), 2u);
    // Markers keep the order of the script calls, so index 0 is the second participant's highlight
    // and index 1 the viewer's own.
    const TimedHighlight& theirs = *stage.Highlights()->Markers()[0];
    const TimedHighlight& ours = *stage.Highlights()->Markers()[1];
    EXPECT_EQ(theirs.Colour, ArgbColor(0xFF0000FFu));
    EXPECT_EQ(theirs.Position, Int3Position(1024, 1024, 0));
    EXPECT_FALSE(theirs.Condition());
    EXPECT_TRUE(ours.Condition());
}

TEST(ScriptHighlightGlobalsTest, WithoutAHighlightListNothingChanges) {
    Stage stage(false);
    EXPECT_EQ(stage.ErrorOf("Highlight.AddHighlight(first, Position.New(1024, 1024, 0), -1, 30)"), "(no error)");
    // The highlight is asked for with true although there is no list to hold it; that part is
    // skipped without an error and the beacon is still made.
    EXPECT_EQ(stage.ErrorOf("Beacon.PlaceBeacon(first, Position.New(1024, 1024, 0), 30, true)"), "(no error)");
    stage.shown.World().Tick();
    EXPECT_EQ(stage.Beacons(), 1) << "the beacon itself still appears";
    // A missing list does not excuse a bad argument: nil in place of a participant still raises an
    // error.
    EXPECT_NE(stage.ErrorOf("Highlight.AddHighlight(nil, Position.New(1024, 1024, 0), -1, 30)"), "(no error)");
}

} // namespace ScriptCameraAndHighlightGlobalsTests
} // namespace Veltor::Common
