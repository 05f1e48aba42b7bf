/*
 * Decides a match by experience: ExperienceScore supplies a participant's score, and
 * DecideByScores sums scores by team and tells one owner whether its side wins.
 */
#include "Veltor.Mods.Common/Participants/ScoreRanking.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Accounts/ParticipantExperience.h"

#include <algorithm>

namespace Veltor::Common {

int32_t ExperienceScore(const ParticipantObject& participant) {
    const SimEntity* entity = participant.ParticipantEntity();
    const ParticipantExperience* score = entity == nullptr ? nullptr : entity->GetOrDefault<ParticipantExperience>();
    return score == nullptr ? 0 : score->Total();
}

ScoreDecision DecideByScores(std::vector<ScoredParticipant> field, const ParticipantObject& owner, int32_t ownTeam) {
    if (field.empty()) return ScoreDecision::None;
    // Stable, so equal scores keep the caller's order, which then settles ties between groups.
    std::stable_sort(field.begin(), field.end(),
                     [](const ScoredParticipant& a, const ScoredParticipant& b) { return a.Score > b.Score; });
    struct Group {
        int32_t Team;
        int64_t Total;
        const ParticipantObject* First;
    };
    std::vector<Group> groups;
    for (const ScoredParticipant& p : field) {
        // Scores 50 (team 1), 40 and 30 (team 2) give totals of 50 and 70, so team 2 wins without
        // the top scorer. Total is 64-bit, so summing doesn't overflow.
        auto found = std::find_if(groups.begin(), groups.end(), [&p](const Group& g) { return g.Team == p.Team; });
        if (found == groups.end())
            groups.push_back({p.Team, p.Score, p.Participant});
        else
            found->Total += p.Score;
    }
    const Group* best = &groups.front();
    for (const Group& g : groups)
        if (g.Total > best->Total) best = &g;
    // After the sort, First is the group's highest scorer, which is the one that wins for team 0.
    const bool wins = best->Team == ownTeam && (ownTeam != 0 || best->First == &owner);
    return wins ? ScoreDecision::Wins : ScoreDecision::Loses;
}

} // namespace Veltor::Common
