#pragma once

// One participant of a match: a human player, a bot, or a non-playing party
// that the map defines. The world owns its participants. A participant
// decides its relation to every other from 64-bit masks: its own bits, the
// bits it treats as allies and the bits it treats as enemies (each side uses
// its own masks, so relations need not be symmetric).

#include "Veltor.Game/Simulation/ParticipantRelation.h"

#include <cstdint>
#include <string>

namespace Veltor {

class SimulationWorld;

// The values a participant starts from, resolved from the lobby client or
// the map's player definition.
struct ParticipantSetup {
    std::string InternalName; // the map's player name
    std::string DisplayName;
    std::string FactionName; // the faction chosen for the participant
    int32_t ClientIndex = 0;
    int32_t Team = 0;
    bool IsNeutralParty = false; // answers neutral, not ally, toward non-playing participants
    bool Playable = true;
    bool Spectating = false;
    bool MapOptionFlag = false; // keeps finished participants playing
    uint64_t OwnMask = 0;
};

class ParticipantObject {
public:
    ParticipantObject(SimulationWorld& world, ParticipantSetup setup);
    ParticipantObject(const ParticipantObject&) = delete;
    ParticipantObject& operator=(const ParticipantObject&) = delete;

    SimulationWorld& World() const noexcept { return *world_; }
    const std::string& InternalName() const noexcept { return setup_.InternalName; }
    const std::string& DisplayName() const noexcept { return setup_.DisplayName; }
    const std::string& FactionName() const noexcept { return setup_.FactionName; }
    int32_t ClientIndex() const noexcept { return setup_.ClientIndex; }
    int32_t Team() const noexcept { return setup_.Team; }
    bool IsNeutralParty() const noexcept { return setup_.IsNeutralParty; }
    bool Playable() const noexcept { return setup_.Playable; }
    bool Spectating() const noexcept { return setup_.Spectating; }

    uint64_t OwnMask() const noexcept { return setup_.OwnMask; }
    uint64_t AlliedMask() const noexcept { return alliedMask_; }
    void SetAlliedMask(uint64_t mask) noexcept { alliedMask_ = mask; }
    uint64_t HostileMask() const noexcept { return hostileMask_; }
    void SetHostileMask(uint64_t mask) noexcept { hostileMask_ = mask; }

    // 0 while the participant still plays; set by the match end logic.
    int32_t Outcome() const noexcept { return outcome_; }
    void SetOutcome(int32_t outcome) noexcept { outcome_ = outcome; }

    // Spectating or finished, unless the map keeps finished participants playing.
    bool IsNonPlaying() const noexcept;
    // Self and (by default) null or non-playing others are allies; then the
    // allied mask, then the hostile mask; otherwise neutral.
    ParticipantRelation StanceToward(const ParticipantObject* other) const noexcept;
    bool IsAlliedWith(const ParticipantObject* other) const noexcept {
        return StanceToward(other) == ParticipantRelation::Ally;
    }

private:
    SimulationWorld* world_;
    ParticipantSetup setup_;
    uint64_t alliedMask_ = 0;
    uint64_t hostileMask_ = 0;
    int32_t outcome_ = 0;
};

} // namespace Veltor
