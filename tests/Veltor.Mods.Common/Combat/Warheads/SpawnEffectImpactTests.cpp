/*
 * Checks when an impact leaves a sprite and a sound, and where. Results are read from a recorder
 * that the fixture hands to the warhead: a test notes the last id, sets off the impact and queries
 * the entries that are newer and lie at the given point. Sprites are recorded during the impact
 * itself, while the effect belongs to the end of the frame, so most tests never need to advance
 * the world.
 */
#include "Veltor.Mods.Common/Combat/Warheads/ImpactRecorder.h"
#include "Veltor.Mods.Common/Combat/Warheads/SpawnEffectImpact.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"

#include "../CombatWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace SpawnEffectImpactTests {

using Testing::RulesWorld;
using Testing::VictimKind;

class SpawnEffectImpactTest : public ::testing::Test {
protected:
    SpawnEffectImpactTest() {
        // Victim kinds are described before Start; BodyOf later creates units from them by name.
        // The two kinds differ in target type alone, which lets a test tell an entity's types from
        // those of the ground.
        Testing::AddVictimKind(w_, "body", VictimKind{Int3Position{}, 0, 200});
        VictimKind boat{Int3Position{}, 0, 200};
        boat.types = TargetTypeSet{"Water"};
        Testing::AddVictimKind(w_, "boat", boat);
        w_.Start();
        firer_ = w_.Unit(w_.viewer, Int3Position(512, 512, 0));
        spawn_.UseRecorder(&recorder_);
        spawn_.Sequences = {"burst"};
        spawn_.Sounds = {"boom"};
        spawn_.ValidTargets = TargetTypeSet{"Ground"};
    }
    ImpactArgs Args() const {
        ImpactArgs args;
        args.firer = firer_->shared_from_this();
        return args;
    }
    Int3Position Centre(int32_t x, int32_t y, int32_t z = 0) const {
        Int3Position p = w_.owned->Map()->CellCentre(PackedCell(x, y, 0));
        return Int3Position(p.X, p.Y, z);
    }
    // The unit is moved by writing to its Spot after creation, since Described takes no position.
    SimEntity* BodyOf(ParticipantObject* owner, Int3Position at, const std::string& kind = "body") {
        SimEntity* e = w_.Described(kind, owner);
        e->GetOrDefault<Testing::Spot>()->at = at;
        return e;
    }
    // What the impact at the point recorded: sprites, sounds.
    std::pair<std::size_t, std::size_t> Spawned(Int3Position at) {
        // Taking the last id first keeps entries of earlier impacts at the same point out of the
        // count.
        const int64_t before = recorder_.LastIdCore();
        spawn_.DoImpact(CommandTarget::Position(at), Args());
        const RecordedImpacts found = recorder_.QueryCore(before, at);
        return {found.Effects().size(), found.Sounds().size()};
    }
    using Counts = std::pair<std::size_t, std::size_t>;

    RulesWorld w_;
    SimEntity* firer_ = nullptr;
    // Declared before the recorder that is built with it, since members are initialised in the
    // order of declaration; the warhead holding a pointer to the recorder follows last.
    TraceEventRing ring_{64};
    ImpactRecorder recorder_{true, ring_};
    SpawnEffectImpact spawn_;
};

TEST_F(SpawnEffectImpactTest, WhatWasHitDecides) {
    EXPECT_EQ(Spawned(Centre(3, 3)), Counts(1, 1)); // grass is ground
    EXPECT_EQ(Spawned(Centre(0, 3)), Counts(0, 0)); // outside the playable area
    // Height 129 counts as air, which the Ground target does not cover. With Air as the target the
    // verdicts swap: 129 spawns and 128, still on the ground, does not.
    EXPECT_EQ(Spawned(Centre(3, 3, 129)), Counts(0, 0));
    spawn_.ValidTargets = TargetTypeSet{"Air"};
    EXPECT_EQ(Spawned(Centre(3, 3, 129)), Counts(1, 1));
    EXPECT_EQ(Spawned(Centre(3, 3, 128)), Counts(0, 0));
}

TEST_F(SpawnEffectImpactTest, ASparedEntityStopsEverythingUnlessEntitiesAreNotTested) {
    spawn_.ValidRelations = 1; // enemies only
    BodyOf(w_.ally, Centre(3, 3));
    // 100 units off centre still hits the ally's body, and one spared entity suppresses both
    // sprite and sound. At 300 the body is missed and the grass decides.
    EXPECT_EQ(Spawned(Centre(3, 3) + Int3Offset(100, 0, 0)), Counts(0, 0));
    EXPECT_EQ(Spawned(Centre(3, 3) + Int3Offset(300, 0, 0)), Counts(1, 1)); // off the body
    // With entities left out of the test, the ally no longer counts, even for an impact at its
    // very centre.
    spawn_.TestEntities = false;
    EXPECT_EQ(Spawned(Centre(3, 3)), Counts(1, 1));

    spawn_.TestEntities = true;
    spawn_.ValidTargets = TargetTypeSet{"Water"}; // the grass would refuse
    // A valid entity settles the matter before the terrain is asked: the enemy boat is Water, so
    // the impact spawns although the cell is grass.
    BodyOf(w_.enemy, Centre(5, 5), "boat");
    EXPECT_EQ(Spawned(Centre(5, 5)), Counts(1, 1));
}

TEST_F(SpawnEffectImpactTest, TheSoundNeedsNoSpriteAndFollowsItsChance) {
    spawn_.Sequences.clear();
    EXPECT_EQ(Spawned(Centre(3, 3)), Counts(0, 1));
    spawn_.SoundChance = 0;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Spawned(Centre(3, 3)), Counts(0, 0));
}

TEST_F(SpawnEffectImpactTest, OnlyAScatteredSpriteDrawsFromTheSharedGenerator) {
    MtRandom& shared = w_.World().SharedRandom();
    // The counter is compared before and after, because an extra draw from the shared generator
    // would shift the numbers that later users of it get.
    const int32_t drawn = shared.TotalCount();
    EXPECT_EQ(Spawned(Centre(3, 3)), Counts(1, 1));
    EXPECT_EQ(shared.TotalCount(), drawn);

    spawn_.Inaccuracy = WorldLength(512);
    // Without sounds, the four draws counted below can come only from the scattered sprite.
    spawn_.Sounds.clear();
    const int64_t before = recorder_.LastIdCore();
    spawn_.DoImpact(CommandTarget::Position(Centre(3, 3)), Args());
    EXPECT_EQ(shared.TotalCount(), drawn + 4);
    // The sprite is recorded at its scattered position, so a query at the aimed point does not
    // find it. Asking again from id 0 returns just the sprite of the first impact.
    EXPECT_TRUE(recorder_.QueryCore(before, Centre(3, 3)).Effects().empty());
    const RecordedImpacts all = recorder_.QueryCore(0, Centre(3, 3));
    EXPECT_EQ(all.Effects().size(), 1u); // only the first, unscattered one
}

TEST_F(SpawnEffectImpactTest, TheSpriteEntryIsRecordedAtOnceAndMadeAtFrameEnd) {
    spawn_.Image = "explosion";
    spawn_.UsesOwnerPalette = true;
    const int64_t before = recorder_.LastIdCore();
    spawn_.DoImpact(CommandTarget::Position(Centre(3, 3)), Args());
    const RecordedImpacts found = recorder_.QueryCore(before, Centre(3, 3));
    ASSERT_EQ(found.Effects().size(), 1u);
    EXPECT_EQ(found.Effects()[0].Image(), "explosion");
    EXPECT_EQ(found.Effects()[0].Sequence(), "burst");
    // -1 stands for an entry whose effect has not been attached yet; image and sequence are
    // already known at this stage.
    EXPECT_EQ(found.Effects()[0].AttachedTick(), -1);
    w_.World().Tick(); // a world without sprite sequences makes no sprite
    EXPECT_EQ(recorder_.QueryCore(before, Centre(3, 3)).Effects()[0].Effect(), nullptr);
}

} // namespace SpawnEffectImpactTests
} // namespace Veltor::Common
