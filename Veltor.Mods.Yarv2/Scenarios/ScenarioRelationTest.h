#pragma once

// The participant filter the runner hands to its queries: those its captured
// participant stands against as an enemy, and nothing else.

#include "Veltor.Game/Simulation/Participants/ParticipantRelation.h"

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Yarv2 {

class ScenarioRelationTest {
public:
    explicit ScenarioRelationTest(const ParticipantObject* participant) noexcept : participant_(participant) {}

    // The captured participant's stance toward the other is exactly enemy.
    bool Matches(const ParticipantObject& other) const;
    // Exactly the enemy value: a stance with any further bit set is not one.
    static bool IsExactlyEnemy(ParticipantRelation relation) noexcept { return relation == ParticipantRelation::Enemy; }

    const ParticipantObject* Participant() const noexcept { return participant_; }

private:
    const ParticipantObject* participant_;
};

} // namespace Veltor::Yarv2
