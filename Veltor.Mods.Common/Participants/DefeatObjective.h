#pragma once

// See DefeatObjectiveConfig. The entry is added on the first evaluation;
// evaluations run on the first tick and then every EvaluateInterval ticks.
// OnSituationChanged settles the entry when the match is decided by score
// (a time limit, say): the playing participants, highest experience first,
// grouped by team, the group of the highest total wins; in team 0, where
// everyone plays alone, only that group's first participant wins.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Participants/DefeatObjectiveConfig.h"
#include "Veltor.Mods.Common/Participants/ObjectiveObservers.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class IndexedEntryList;

class DefeatObjective final : public Object, public TickingComponent, public ParticipantOutcomeObserver {
public:
    static constexpr std::string_view ObjectiveKind = "Primary";
    static constexpr int32_t EvaluateInterval = 32;
    static constexpr std::string_view WonMessage = "{} is victorious.";
    static constexpr std::string_view LostMessage = "{} is defeated.";
    static constexpr std::string_view WonNotification = "Win";
    static constexpr std::string_view LostNotification = "Lose";
    static constexpr std::string_view NotificationChannel = "Speech";

    // The list must outlive the component (both sit on one entity).
    DefeatObjective(const DefeatObjectiveConfig* config, IndexedEntryList& list, bool countAllEntities);

    int32_t EntryIndex() const noexcept { return entryIndex_; }
    const std::vector<ParticipantObject*>& Opponents() const noexcept { return opponents_; }

    void Evaluate(SimEntity& entity);
    void OnSituationChanged(SimEntity& entity);

    void Tick(SimEntity& entity) override;
    void OnParticipantWon(ParticipantObject& participant) override;
    void OnParticipantLost(ParticipantObject& participant) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool IsOpponent(const ParticipantObject& owner, const ParticipantObject& other) const;
    void Announce(ParticipantObject& participant, bool won);

    const DefeatObjectiveConfig* config_;
    IndexedEntryList* list_;
    std::vector<ParticipantObject*> opponents_;
    bool opponentsChosen_ = false;
    bool countAllEntities_;
    int32_t entryIndex_ = -1;
    int32_t countdown_ = 0;
    // The delayed notices hold it weakly: gone with the world, they do nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Veltor::Common
