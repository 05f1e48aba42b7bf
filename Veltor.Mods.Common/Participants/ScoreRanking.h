#pragma once

// The decision of a match by score: the participants, highest score first,
// grouped by team in the order first met; the group of the highest total
// wins (the first of equal ones). In team 0, where everyone plays alone,
// only that group's first member wins.

#include <cstdint>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

struct ScoredParticipant {
    ParticipantObject* Participant = nullptr;
    int32_t Score = 0;
    int32_t Team = 0;
};

// The participant's experience total, its score; 0 without one.
int32_t ExperienceScore(const ParticipantObject& participant);

// Whether the owner, of team ownTeam, wins; none for an empty field.
enum class ScoreDecision { None, Wins, Loses };
ScoreDecision DecideByScores(std::vector<ScoredParticipant> field, const ParticipantObject& owner, int32_t ownTeam);

} // namespace Veltor::Common
