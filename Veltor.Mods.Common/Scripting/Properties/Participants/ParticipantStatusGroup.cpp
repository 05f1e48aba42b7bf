/*
 * Answers script questions about a participant: who it is, what was chosen for it in the lobby,
 * and what it owns. Identity is read straight from the participant, lobby values go through its
 * session client, and the entity lists share one filtered walk over the world. Nothing is cached,
 * so each call reflects the state at that moment. Lists by type check their names against the
 * rules first, and errors reach the script as ScriptError.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ParticipantStatusGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Logging/LogText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Accounts/EntryRegistry.h"
#include "Veltor.Mods.Common/Participants/KeepsParticipant.h"

#include <algorithm>
#include <fmt/format.h>

namespace Veltor::Common {
namespace {

// Follows world, command manager and session to the client with the participant's index. Null when
// the manager or the session is missing, or when the session gives no client, so callers must
// supply their own fallback.
const SessionClient* LobbyClientOf(const ParticipantObject& participant) {
    const WorldCommandManager* manager = participant.World().CommandManager();
    const SessionInfo* session = manager != nullptr ? manager->Session() : nullptr;
    return session != nullptr ? session->ClientWithIndex(participant.ClientIndex()) : nullptr;
}

// Walks the whole entity map, so the cost grows with the world and not with what the owner has.
// The keep test runs last, so it is only asked about live entities of this owner that are in the
// world. The pointers in the result are not owned; the map's entries hold the entities.
template <class Keep>
std::vector<SimEntity*> OwnedWhere(const ParticipantObject& owner, Keep keep) {
    std::vector<SimEntity*> owned;
    for (const auto& [id, entity] : owner.World().EntitiesById())
        if (entity->Owner() == &owner && !entity->IsDead() && entity->InWorld() && keep(*entity))
            owned.push_back(entity.get());
    return owned;
}

// Turns a mistyped name into an error, where a plain search would just find nothing. A world
// without a rules table counts as knowing no types. The name is script input, so it is escaped
// before it goes into the message.
void RequireKnownType(const SimulationWorld& world, const std::string& type) {
    const ReadOnlyLookup* rules = world.EntityDescriptors();
    if (rules == nullptr || rules->TryGetValue(type) == nullptr)
        throw ScriptError(fmt::format("The rules define no entity type \"{}\".", EscapeForLog(type, 64)));
}

} // namespace

std::unique_ptr<ParticipantStatusGroup> ParticipantStatusGroup::Make(ScriptContext& context,
                                                                     ParticipantObject& participant) {
    return std::make_unique<ParticipantStatusGroup>(context, participant);
}

std::string ParticipantStatusGroup::InternalName() const { return Participant().InternalName(); }

std::string ParticipantStatusGroup::DisplayedName() const { return Participant().PlayerName(); }

// The cast keeps the bits but gives a signed number, so colours with an alpha of 0x80 or more come
// out negative: opaque red, 0xFFFF0000, reads as -65536.
int32_t ParticipantStatusGroup::Colour() const { return static_cast<int32_t>(Participant().Colour().Argb); }

std::string ParticipantStatusGroup::FactionId() const { return Participant().FactionName(); }

int32_t ParticipantStatusGroup::AssignedNumberA() const { return Participant().SpawnPoint(); }

int32_t ParticipantStatusGroup::AssignedNumberB() const { return Participant().StartValueA(); }

// A script cannot tell a missing client from a client whose value is 0, as both give 0.
int32_t ParticipantStatusGroup::ClientValueA() const {
    const SessionClient* client = LobbyClientOf(Participant());
    return client != nullptr ? client->SlotValueB : 0;
}

int32_t ParticipantStatusGroup::ClientValueB() const {
    const SessionClient* client = LobbyClientOf(Participant());
    return client != nullptr ? client->SlotValueC : 0;
}

bool ParticipantStatusGroup::IsBot() const { return Participant().IsBot(); }

bool ParticipantStatusGroup::IsNonCombatant() const { return Participant().IsNonCombatant(); }

// The viewing participant takes precedence: while the world is viewed through another participant,
// the local one gets false. With neither set, viewed is null and can never equal the address of a
// real participant.
bool ParticipantStatusGroup::IsViewedParticipant() const {
    const SimulationWorld& world = Participant().World();
    const ParticipantObject* viewed =
        world.ViewingParticipant() != nullptr ? world.ViewingParticipant() : world.LocalParticipant();
    return viewed == &Participant();
}

std::vector<SimEntity*> ParticipantStatusGroup::OwnedEntities() const {
    return OwnedWhere(Participant(), [](const SimEntity&) { return true; });
}

// Membership depends on the entity's descriptor having the config, not on a list of type names. An
// entity without a descriptor is left out.
std::vector<SimEntity*> ParticipantStatusGroup::OwnedEntitiesOfListedKind() const {
    return OwnedWhere(Participant(), [](const SimEntity& entity) {
        const EntityDescriptor* descriptor = entity.Descriptor();
        return descriptor != nullptr && descriptor->HasConfig<KeepsParticipantConfig>();
    });
}

// The check comes first, so an unknown type throws while a known type with nothing owned gives an
// empty list.
std::vector<SimEntity*> ParticipantStatusGroup::OwnedEntitiesOfType(const std::string& type) const {
    RequireKnownType(Participant().World(), type);
    return OwnedWhere(Participant(), [&type](const SimEntity& entity) { return entity.DescriptorName() == type; });
}

// All names are checked before the walk, so one bad name discards the whole request. Each entity
// is tested once against the list: naming a type twice does not list its entities twice, and the
// order of the names has no effect on the result. An empty list of names gives an empty result.
std::vector<SimEntity*> ParticipantStatusGroup::OwnedEntitiesOfTypes(const std::vector<std::string>& types) const {
    for (const std::string& type : types) RequireKnownType(Participant().World(), type);
    return OwnedWhere(Participant(), [&types](const SimEntity& entity) {
        return std::find(types.begin(), types.end(), entity.DescriptorName()) != types.end();
    });
}

bool ParticipantStatusGroup::ApplyToRegistry(const std::vector<std::string>& names) const {
    const SimEntity* own = Participant().ParticipantEntity();
    const EntryRegistry* registry = nullptr;
    if (own != nullptr)
        for (const EntryRegistry& found : own->All<EntryRegistry>()) {
            // Only the first registry found on the entity is consulted; any further ones are
            // ignored.
            registry = &found;
            break;
        }
    // Reached with null both when the participant has no entity of its own and when that entity
    // has no registry, so the script sees the same error for either.
    if (registry == nullptr)
        throw ScriptError(fmt::format("{} keeps no registry of entries.", Participant().ToString()));
    return registry->ForEachMatching(names);
}

const TypeInfo& ParticipantStatusGroup::StaticType() {
    using T = ParticipantStatusGroup;
    // The documentation markers repeat the member names as text, so renaming a script member means
    // changing both its marker and its registration. The properties are registered with getters
    // only, which makes them read-only to scripts.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ParticipantStatusGroup")
            .Base<ParticipantScriptProperties>()
            .Marker(FieldDocumentationText{"InternalName", "Its internal name."})
            .Marker(FieldDocumentationText{"DisplayedName", "The name players see."})
            .Marker(FieldDocumentationText{"Colour", "Its colour, as 32-bit ARGB."})
            .Marker(FieldDocumentationText{"FactionId", "The id of its faction."})
            .Marker(FieldDocumentationText{"AssignedNumberA", "Its spawn point."})
            .Marker(FieldDocumentationText{"AssignedNumberB", "Its starting position's value in the lobby."})
            .Marker(FieldDocumentationText{"ClientValueA", "Its team in the lobby, 0 for none."})
            .Marker(FieldDocumentationText{"ClientValueB", "Its handicap in the lobby."})
            .Marker(FieldDocumentationText{"IsBot", "Whether a computer plays it."})
            .Marker(FieldDocumentationText{"IsNonCombatant", "Whether it takes no part in the fighting."})
            .Marker(FieldDocumentationText{"IsViewedParticipant", "Whether the world is seen through its eyes."})
            .Marker(FieldDocumentationText{"OwnedEntities", "The entities it owns in the world."})
            .Marker(
                FieldDocumentationText{"OwnedEntitiesOfListedKind", "The entities it owns that keep it in the match."})
            .Marker(FieldDocumentationText{"OwnedEntitiesOfType", "The entities of the type it owns in the world."})
            .Marker(FieldDocumentationText{"OwnedEntitiesOfTypes", "The entities of the types it owns in the world."})
            .Marker(FieldDocumentationText{"ApplyToRegistry", "Whether its registry holds the names."})
            .PublicConstructor(&T::Make)
            .Property("InternalName", &T::InternalName)
            .Property("DisplayedName", &T::DisplayedName)
            .Property("Colour", &T::Colour)
            .Property("FactionId", &T::FactionId)
            .Property("AssignedNumberA", &T::AssignedNumberA)
            .Property("AssignedNumberB", &T::AssignedNumberB)
            .Property("ClientValueA", &T::ClientValueA)
            .Property("ClientValueB", &T::ClientValueB)
            .Property("IsBot", &T::IsBot)
            .Property("IsNonCombatant", &T::IsNonCombatant)
            .Property("IsViewedParticipant", &T::IsViewedParticipant)
            .Property("OwnedEntities", &T::OwnedEntities)
            .Property("OwnedEntitiesOfListedKind", &T::OwnedEntitiesOfListedKind)
            .Method("OwnedEntitiesOfType", &T::OwnedEntitiesOfType, {Param("type")})
            .Method("OwnedEntitiesOfTypes", &T::OwnedEntitiesOfTypes, {Param("types")})
            .Method("ApplyToRegistry", &T::ApplyToRegistry, {Param("names")});
    return info;
}

} // namespace Veltor::Common
