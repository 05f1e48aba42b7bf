/*
 * Checks two flags that follow a unit's movement layer. LayerOneFlag is driven by layer changes
 * and by entering or leaving the world, while SubsurfaceLayerFlag takes its level from the unit's
 * height and uses the layer change only for a sound. The tests call the notification methods
 * directly, in the order a move would cause them, and read the flag level from the unit after each
 * call.
 */
#include "Veltor.Mods.Common/Movement/Layers/LayerFlags.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"

#include "../../Flags/FlagFixture.h"
#include "../../Flags/HeardSounds.h"
#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LayerFlagTests {

using Testing::FlagWorld;

TEST(LayerOneFlag, HeldWhileOnLayerOne) {
    Testing::RulesWorld w;
    w.Start();
    LayerOneFlagConfig config;
    config.FlagName = "mark";
    auto made = std::make_unique<LayerOneFlag>(config);
    // The raw pointer is taken before ownership moves into the unit, which then keeps the flag
    // alive for the calls below.
    LayerOneFlag* flag = made.get();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::move(made));
    SimEntity* unit = w.Unit(w.viewer, Int3Position(), std::move(parts));
    EXPECT_EQ(FlagWorld::Level(*unit), 0) << "created on the ground";

    struct Move {
        uint8_t From, To;
        int32_t Level;
    };
    // The moves form one sequence on one flag. Staying on layer 1 must not raise the level to 2,
    // and going from 1 to 2 must drop it to 0 just as a return to the ground would.
    for (Move m : {Move{0, 1, 1}, Move{1, 1, 1}, Move{1, 2, 0}, Move{2, 0, 0}, Move{2, 1, 1}}) {
        flag->LayerChanged(*unit, PackedCell(2, 2, m.From), PackedCell(3, 2, m.To));
        EXPECT_EQ(FlagWorld::Level(*unit), m.Level) << int(m.From) << " to " << int(m.To);
    }
    flag->RemovedFromWorld(*unit);
    EXPECT_EQ(FlagWorld::Level(*unit), 0);
    // No layer change is reported here, so AddedToWorld has to read the layer from the unit's
    // position component.
    unit->Get<Testing::Spot>().layer = 1;
    flag->AddedToWorld(*unit);
    EXPECT_EQ(FlagWorld::Level(*unit), 1) << "added to the world on layer 1";
}

// Movement settings that dive to 512 below the terrain.
class DivingSettings final : public Testing::MadeBy, public SubsurfaceDepthSource {
public:
    // As a component config it creates the Spot that gives the diver its position, and as a depth
    // source it supplies the threshold.
    DivingSettings() : MadeBy([] { return std::make_unique<Testing::Spot>(Int3Position(2560, 2560, 0)); }) {}
    int32_t SubsurfaceDepth() const override { return -512; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<DivingSettings>("FlagTestDivingSettings")
                                          .Base<MadeBy>()
                                          .Interface<SubsurfaceDepthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(SubsurfaceLayerFlag, FollowsTheDepthOnLayerTwo) {
    Testing::HeardSounds sounds{"dive.wav"};
    Testing::RulesWorld w;
    auto config = std::make_shared<SubsurfaceLayerFlagConfig>();
    config->FlagName = "submerged";
    config->TransitionSound = "dive.wav";
    w.AddDescriptor("diver", {std::make_shared<DivingSettings>(), config});
    // The swimmer has the flag but no depth source beside it, which CheckRules must refuse.
    w.AddDescriptor("swimmer", {config});
    w.Start();
    EXPECT_NO_THROW(config->CheckRules(w.table.Get("diver").get(), "diver"));
    EXPECT_THROW(config->CheckRules(w.table.Get("swimmer").get(), "swimmer"), ContentError);

    SimEntity* diver = w.Described("diver", w.viewer);
    auto& flag = diver->Get<SubsurfaceLayerFlag>();
    auto& spot = diver->Get<Testing::Spot>();
    EXPECT_EQ(flag.DepthThreshold(), -512);

    flag.LayerChanged(*diver, PackedCell(2, 2, 0), PackedCell(2, 2, 2));
    EXPECT_EQ(sounds.Count(), 1u) << "entering layer 2 plays the transition";
    EXPECT_EQ(FlagWorld::Level(*diver, "submerged"), 0) << "and leaves the flag to the depth";

    struct Step {
        uint8_t Layer;
        int32_t Z;
        int32_t Level;
        std::size_t Sounds;
    };
    // The rows share state, so their order matters. The flag rises only below -512 and falls only
    // above it, while -512 itself keeps whatever held before: 0 in the second row, 1 in the fifth.
    // The sound count starts at 1 from entering layer 2 and reaches 2 only on surfacing.
    const Step steps[] = {
        {2, -400, 0, 1},                  // on layer 2, not deep enough
        {2, -512, 0, 1},                  // exactly at the threshold: no change
        {2, -600, 1, 1}, {0, -600, 1, 1}, // off layer 2 but still deep
        {0, -512, 1, 1},                  // at the threshold: no change
        {0, -400, 0, 2},                  // surfaced, with the transition
    };
    for (Step s : steps) {
        // The position is set first because the call passes no new height for the unit; the flag
        // must find it on the unit.
        spot.at = Int3Position(2560, 2560, s.Z);
        flag.OnHeightChanged(*diver, 0, PackedCell(2, 2, s.Layer));
        EXPECT_EQ(FlagWorld::Level(*diver, "submerged"), s.Level) << int(s.Layer) << " at " << s.Z;
        EXPECT_EQ(sounds.Count(), s.Sounds) << int(s.Layer) << " at " << s.Z;
    }
}

} // namespace LayerFlagTests
} // namespace Veltor::Common
