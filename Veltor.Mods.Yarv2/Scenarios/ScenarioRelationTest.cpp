/*
 * Tests the stance the stored participant holds toward the other one, not the reverse, and raises
 * an error when no participant is stored.
 */
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioRelationTest.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

bool ScenarioRelationTest::Matches(const ParticipantObject& other) const {
    if (participant_ == nullptr) throw NullReferenceError("A relation test has no participant to compare against.");
    return IsExactlyEnemy(participant_->StanceToward(&other));
}

} // namespace Veltor::Yarv2
