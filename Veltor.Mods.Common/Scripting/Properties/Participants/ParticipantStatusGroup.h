#pragma once

// A participant's identity and lobby choices for scripts, and the entities
// it owns.

#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ParticipantStatusGroup final : public ParticipantScriptProperties {
public:
    ParticipantStatusGroup(ScriptContext& context, ParticipantObject& participant)
        : ParticipantScriptProperties(context, participant) {}
    static std::unique_ptr<ParticipantStatusGroup> Make(ScriptContext& context, ParticipantObject& participant);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    std::string InternalName() const;
    std::string DisplayedName() const;
    // The colour's ARGB bits.
    int32_t Colour() const;
    std::string FactionId() const;
    // The spawn point: the world's start positions gave it, else the map.
    int32_t AssignedNumberA() const;
    // The start value of the world's start positions, else of the lobby
    // slot; 0 without a client.
    int32_t AssignedNumberB() const;
    // The team and the handicap of the participant's lobby client; 0 each
    // without one.
    int32_t ClientValueA() const;
    int32_t ClientValueB() const;
    bool IsBot() const;
    bool IsNonCombatant() const;
    // The world's viewed participant, else its local one; false with neither.
    bool IsViewedParticipant() const;
    // Alive and in the world, in world order.
    std::vector<SimEntity*> OwnedEntities() const;
    // The same, of the kinds that keep the participant in the game.
    std::vector<SimEntity*> OwnedEntitiesOfListedKind() const;
    // ScriptError for a type the rules do not define (the first such name),
    // before anything is listed.
    std::vector<SimEntity*> OwnedEntitiesOfType(const std::string& type) const;
    std::vector<SimEntity*> OwnedEntitiesOfTypes(const std::vector<std::string>& types) const;
    // The registry of the participant's own entity matched against the
    // names; ScriptError without one.
    bool ApplyToRegistry(const std::vector<std::string>& names) const;
};

} // namespace Veltor::Common
