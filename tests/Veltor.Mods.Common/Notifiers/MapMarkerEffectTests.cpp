/*
 * Checks the sprite effect that a marker command puts into a world that can be drawn. A unit
 * receives the command, the next tick places the effect, and the tests find it among the world's
 * effects and compare it with the one the unit's part reports as current. They follow its position
 * and its three animations, its replacement by a second command and its end after the configured
 * duration. Because effects come and go during ticks, the list of markers is fetched again after a
 * change.
 */
#include "Veltor.Mods.Common/Notifiers/MapMarker.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Effects/SpriteEffect.h"

#include "../Drawing/Bodies/SpriteBodyWorld.h"
#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MapMarkerEffectTests {

// A shown world whose world entity hands out the marker's sequences, and a
// "marker" entity of Multi0 (the local viewer) or Multi1.
struct MarkerWorld {
    MarkerWorld()
        : shown([this](Veltor::Testing::DescriptorTable& rules) {
              rules.Add("world", {[this](EntityInitContext&) -> std::unique_ptr<Object> {
                            return std::make_unique<Veltor::Testing::BodyTestSequences>(shown.sequences);
                        }});
              // The config is read when a "marker" entity is created, not when this rule is added,
              // so the values set in the constructor body reach the units made later.
              rules.Add("marker", {Veltor::Testing::Makes<Testing::Spot>(Int3Position(1024, 1024, 0)),
                                   [this](EntityInitContext& c) { return config.Create(c); }});
          }),
          players(shown.Participants({{"Multi0", 1}, {"Multi1", 2}})) {
        // The body sets only the image name, so the three sequence names have to match the marker
        // config's defaults.
        shown.graphics.files.Set("sequences.yaml", "flag:\n"
                                                   "    idle:\n        Length: 4\n"
                                                   "    bob:\n        Length: 2\n"
                                                   "    flash:\n        Length: 3\n");
        shown.sequences = std::make_unique<SequenceCache>(shown.graphics.Files(), shown.graphics, nullptr, nullptr);
        config.EffectImage = "flag";
        // A short duration lets a test watch the marker run out within a few ticks.
        config.MarkerDuration = 5;
    }

    std::shared_ptr<SimEntity> Unit(ParticipantObject& owner) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(owner));
        std::shared_ptr<SimEntity> entity = shown.World().CreateEntity(true, "marker", inits);
        // The fixture keeps its own handle, so a unit stays alive even if a test drops the
        // returned one.
        entities.push_back(entity);
        return entity;
    }
    // Only delivers the command; the effect does not exist until the world has ticked.
    static void Mark(SimEntity& unit, Int3Position at) {
        unit.DeliverCommand(CommandRecord::CreateWithTarget(
            std::string(MapMarkerConfig::MarkerCommand), unit.shared_from_this(), CommandTarget::Position(at), false));
    }
    // Picks the sprite effects out of the world's effects and keeps their order, which the
    // replacement test relies on. The pointers do not own anything and are good only while the
    // world still holds the effect.
    std::vector<SpriteEffect*> Markers() {
        std::vector<SpriteEffect*> markers;
        for (const auto& effect : shown.World().Effects())
            if (auto* marker = dynamic_cast<SpriteEffect*>(effect.get())) markers.push_back(marker);
        return markers;
    }

    // Declared before the shown world, so it is already built when the rules are set up and is
    // still there when the world is torn down.
    MapMarkerConfig config;
    Veltor::Testing::ShownEffectWorld shown;
    std::vector<ParticipantObject*> players;
    // Declared last, so these handles are released before the world is destroyed.
    std::vector<std::shared_ptr<SimEntity>> entities;
};

TEST(MapMarkerEffectTests, TheMarkerEffectStandsAtTheTargetWithTheThreeAnimations) {
    MarkerWorld s;
    std::shared_ptr<SimEntity> unit = s.Unit(*s.players[0]);
    MarkerWorld::Mark(*unit, {3072, 2048, 0});
    EXPECT_TRUE(s.Markers().empty()) << "placed at the end of the frame";
    s.shown.World().Tick();
    const std::vector<SpriteEffect*> markers = s.Markers();
    ASSERT_EQ(markers.size(), 1u);
    SpriteEffect& marker = *markers[0];
    // The part has to report the very effect found in the world, not just one at the same place.
    EXPECT_EQ(unit->Get<MapMarker>().CurrentMarker(s.shown.World()), &marker);
    EXPECT_EQ(marker.Position(), (Int3Position{3072, 2048, 0}));
    ASSERT_NE(marker.AnimationA(), nullptr);
    ASSERT_NE(marker.AnimationB(), nullptr);
    ASSERT_NE(marker.AnimationC(), nullptr);
    EXPECT_EQ(marker.AnimationA()->Name(), "flag");
    s.shown.World().Tick();
    EXPECT_EQ(std::string(marker.AnimationA()->CurrentSequence()->Name()), "idle");
    EXPECT_EQ(std::string(marker.AnimationB()->CurrentSequence()->Name()), "bob");
    EXPECT_EQ(std::string(marker.AnimationC()->CurrentSequence()->Name()), "flash");
    // Each of the three animations gives one renderable.
    EXPECT_EQ(marker.OverlayRenderables(s.shown.Renderer()).size(), 3u) << "drawn for the owner's side";
}

TEST(MapMarkerEffectTests, ASecondCommandReplacesTheMarkerAndAMarkerRunsOutAfterItsDuration) {
    MarkerWorld s;
    std::shared_ptr<SimEntity> unit = s.Unit(*s.players[0]);
    // A second unit with another owner shows that replacement is a matter of the single entity:
    // its marker must outlive the first unit's second command.
    std::shared_ptr<SimEntity> other = s.Unit(*s.players[1]);
    const MapMarker& marking = unit->Get<MapMarker>();
    MarkerWorld::Mark(*unit, {1024, 1024, 0});
    MarkerWorld::Mark(*other, {5120, 1024, 0});
    s.shown.World().Tick();
    ASSERT_EQ(s.Markers().size(), 2u) << "one marker per entity";

    MarkerWorld::Mark(*unit, {2048, 4096, 0});
    s.shown.World().Tick();
    std::vector<SpriteEffect*> markers = s.Markers();
    ASSERT_EQ(markers.size(), 2u);
    // The old marker was removed and the new one added at the end, so the other unit's marker has
    // moved up to index 0.
    EXPECT_EQ(markers[0]->Position(), (Int3Position{5120, 1024, 0})) << "the other entity's marker stays";
    EXPECT_EQ(markers[1]->Position(), (Int3Position{2048, 4096, 0}));
    EXPECT_EQ(marking.CurrentMarker(s.shown.World()), markers[1]);

    // Five ticks of duration, one more, then gone at the end of that tick.
    for (int tick = 1; tick <= 5; ++tick) s.shown.World().Tick();
    // Five ticks after it was placed the marker is still there, so the duration of 5 has to be
    // used up before it goes.
    EXPECT_EQ(marking.CurrentMarker(s.shown.World()), markers[1]);
    s.shown.World().Tick();
    // Once the effect has left the world the part answers null, so callers do not get a pointer to
    // a marker that is gone.
    EXPECT_EQ(marking.CurrentMarker(s.shown.World()), nullptr);
    EXPECT_TRUE(s.Markers().empty());
}

} // namespace MapMarkerEffectTests
} // namespace Veltor::Common
