#pragma once

// See ShareOfProvidersConfig. The objective is registered on the first tick
// of an undecided, playing participant; once the participant has won or
// lost, the component does nothing more. A provider counts for the side
// when its owner calls this participant an ally (itself included);
// unowned providers count for nobody.
//
// DecideByScore settles the objective when the match runs out of time: the
// playing participants that count for victory (and those of them that have
// won already, as the participants are decided one after the other), their
// experience as the score, highest score first, grouped
// by the team of their lobby client, the group of the highest total wins;
// in team 0, where everyone plays alone, only that group's first
// participant wins. Equal scores and totals go to the first in order.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/MatchDeadlineListener.h"
#include "Veltor.Mods.Common/Participants/ObjectiveObservers.h"
#include "Veltor.Mods.Common/Participants/ShareOfProvidersConfig.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class IndexedEntryList;

class ShareOfProviders final : public Object,
                               public TickingComponent,
                               public ParticipantOutcomeObserver,
                               public MatchDeadlineListener {
public:
    static constexpr std::string_view ObjectiveKind = "Primary";
    // The outcome lines, filled with LineSubject and the player's name.
    static constexpr std::string_view WonLine = "{0}: {1} is victorious.";
    static constexpr std::string_view LostLine = "{0}: {1} is defeated.";
    static constexpr std::string_view LineSubject = "Providers";

    // The participant (null: none, and the component does nothing) owns
    // the entity that holds the component and the list; the list must
    // outlive it. countAllKeepers selects the entities that keep the
    // participant in the game (see HasNoQualifyingEntities).
    ShareOfProviders(const ShareOfProvidersConfig* config, SimulationWorld& world, ParticipantObject* participant,
                     IndexedEntryList& list, bool countAllKeepers);

    const ShareOfProvidersConfig& Config() const noexcept { return *config_; }
    ParticipantObject* Participant() const noexcept { return participant_; }
    int32_t Countdown() const noexcept { return countdown_; }
    int32_t ObjectiveId() const noexcept { return objectiveId_; }

    // The world's providers in registry order.
    std::vector<SimEntity*> Providers() const;
    int32_t ProviderCount() const;
    int32_t AlliedProviderCount() const;
    // AlliedProviderCount >= ProviderCount * Percent / 100, in wrapping
    // 32-bit arithmetic with truncating division.
    bool ReachesPercent() const;

    void Tick(SimEntity& entity) override;
    void DecideByScore(SimEntity& entity);
    void DeadlineReached(SimEntity& entity) override { DecideByScore(entity); }
    // The list's outcome calls: the participant's other entities hear of a
    // loss; both are written and, later, told to the local participant.
    void OnParticipantWon(ParticipantObject& participant) override;
    void OnParticipantLost(ParticipantObject& participant) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Announce(ParticipantObject& participant, bool won);

    const ShareOfProvidersConfig* config_;
    SimulationWorld* world_;
    ParticipantObject* participant_;
    IndexedEntryList* list_;
    int32_t countdown_;
    bool countAllKeepers_;
    int32_t objectiveId_ = -1;
};

} // namespace Veltor::Common
