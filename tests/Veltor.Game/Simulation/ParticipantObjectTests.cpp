/*
 * Checks how one participant regards another, using participants built directly in a bare world
 * from mask bits and a few setup flags. The asker's allied and hostile masks are matched against
 * the other's own bit. Outcomes and spectating then show who counts as non-playing, which outranks
 * a hostile mask.
 */
#include "Veltor.Game/Simulation/ParticipantObject.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace {

ParticipantSetup Masks(uint64_t ownMask, bool neutralParty = false) {
    ParticipantSetup s;
    s.OwnMask = ownMask;
    s.IsNeutralParty = neutralParty;
    return s;
}

TEST(ParticipantObjectTest, StanceFollowsTheMasksOfTheAskingSide) {
    SimulationWorld world;
    ParticipantObject a(world, Masks(1)), b(world, Masks(2)), c(world, Masks(4));
    a.SetAlliedMask(2);
    a.SetHostileMask(2 | 4); // ally is tested first
    // Self is an ally although the mask passed above holds only bit 2.
    EXPECT_EQ(a.StanceToward(&a), ParticipantRelation::Ally);
    EXPECT_EQ(a.StanceToward(&b), ParticipantRelation::Ally);
    EXPECT_EQ(a.StanceToward(&c), ParticipantRelation::Enemy);
    EXPECT_EQ(b.StanceToward(&a), ParticipantRelation::Neutral); // not symmetric
    EXPECT_TRUE(a.IsAlliedWith(&b));
}

TEST(ParticipantObjectTest, NullAndNonPlayingOthersAreAlliesExceptForANeutralParty) {
    SimulationWorld world;
    ParticipantObject plain(world, Masks(1)), neutral(world, Masks(2, true)), finished(world, Masks(4));
    plain.SetHostileMask(4);
    EXPECT_EQ(plain.StanceToward(nullptr), ParticipantRelation::Ally);
    EXPECT_EQ(neutral.StanceToward(nullptr), ParticipantRelation::Neutral);
    EXPECT_EQ(plain.StanceToward(&finished), ParticipantRelation::Enemy);
    finished.SetOutcome(1);
    EXPECT_TRUE(finished.IsNonPlaying());
    EXPECT_EQ(plain.StanceToward(&finished), ParticipantRelation::Ally);

    ParticipantSetup kept = Masks(8);
    // This option keeps a participant playing after its outcome is set, unlike finished above.
    kept.MapOptionFlag = true;
    ParticipantObject keptPlaying(world, kept);
    keptPlaying.SetOutcome(2);
    EXPECT_FALSE(keptPlaying.IsNonPlaying());

    ParticipantSetup watching = Masks(16);
    watching.Spectating = true;
    ParticipantObject spectator(world, watching);
    EXPECT_TRUE(spectator.IsNonPlaying());
    // Spectating drops the bit given in the setup: 16 goes in, 0 comes out.
    EXPECT_EQ(spectator.OwnMask(), 0u);
}

} // namespace
} // namespace Veltor
