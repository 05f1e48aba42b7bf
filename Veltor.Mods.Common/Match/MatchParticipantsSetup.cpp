/*
 * Builds the list of a match's participants, once as plain records for the host and once as
 * ParticipantObjects inside the world. Both paths walk the same sequence: the map's non-playable
 * definitions, then the lobby slots that hold a client, then one observer. A position therefore
 * means the same participant in both lists. The random generator is handed along at each step, so
 * changing the order of the steps can change factions and spawn points. Once the world has its
 * list, SetupRelationship fills the allied and hostile masks for each ordered pair.
 */
#include "Veltor.Mods.Common/Match/MatchParticipantsSetup.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Session/PlayerRecord.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Entities/DescriptorName.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/FactionSource.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Match/MatchParticipantsSetupConfig.h"
#include "Veltor.Mods.Common/Match/SpawnAssignmentState.h"
#include "Veltor.Mods.Common/Match/SpawnPointAssignmentConfig.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// Each participant holds one bit of the 64-bit masks.
uint64_t BitOf(std::size_t position) {
    // Position 0 gives 1, position 5 gives 32 and position 63 the top bit. Position 64 would be
    // the 65th participant, and shifting a 64-bit value by 64 is undefined in C++, so it is
    // refused before the shift.
    if (position >= 64)
        throw InvalidOperationError(
            fmt::format("A match holds at most 64 participants; participant {} is one too many.", position + 1));
    return uint64_t{1} << position;
}

const EntityDescriptor* WorldDescriptorOf(const ReadOnlyLookup* descriptors) {
    if (descriptors == nullptr) return nullptr;
    return descriptors->TryGetValue(AsciiLowerCase(DescriptorNameText(DescriptorName::World)));
}

std::vector<FactionInfo> FactionsOf(const EntityDescriptor* world) {
    std::vector<FactionInfo> factions;
    if (world == nullptr) return factions;
    for (const FactionSource* source : world->ConfigsOfType<FactionSource>()) factions.push_back(source->Faction());
    return factions;
}

// Both paths check a seated client the same way, before anything of it is
// drawn, so that the host and the clients fail alike.
const PlayerReference& DefinitionOfSlot(const MapPlayerSet& players, const std::string& slotKey) {
    const PlayerReference* definition = players.Players().Find(slotKey);
    if (definition == nullptr)
        throw ContentError(fmt::format("The lobby slot '{}' names no player definition of the map.", slotKey));
    return *definition;
}

const FactionInfo& ChosenFaction(std::span<const FactionInfo> factions, const SessionClient& client) {
    const std::string choice = client.ChoiceText.value_or("");
    // The comparison is exact, case included, and the first match wins. A client without a choice
    // is looked up as the empty name, and with no factions in the rules every client ends in the
    // error.
    for (const FactionInfo& f : factions)
        if (f.InternalName == choice) return f;
    throw ContentError(
        fmt::format("The faction '{}' of client {} is not one of the rules' factions.", choice, client.Index));
}

// Participants find their lobby clients by index, so an index held twice
// would give a participant another client's team or spawn point.
void CheckClientIndexes(const SessionInfo& session) {
    std::vector<int32_t> seen;
    for (const SessionClient& client : session.Clients) {
        if (std::find(seen.begin(), seen.end(), client.Index) != seen.end())
            throw ContentError(fmt::format("Two clients of the game setup have the index {}.", client.Index));
        seen.push_back(client.Index);
    }
}

} // namespace

void MatchParticipantsSetup::CreateHostParticipants(const MapEntry& preview, const SessionInfo& session,
                                                    std::vector<std::shared_ptr<PlayerRecord>>& records,
                                                    MtRandom& random) {
    // The shared pointer holds the rules for the whole call, because the other overload works with
    // bare pointers to their descriptors.
    const std::shared_ptr<const MapRules> rules = preview.CreateBasicRules();
    if (rules == nullptr) throw InvalidOperationError(fmt::format("The map '{}' has no rules.", preview.Uid()));
    CreateHostParticipants(preview, *rules, session, records, random);
}

void MatchParticipantsSetup::CreateHostParticipants(const MapEntry& preview, const MapRules& rules,
                                                    const SessionInfo& session,
                                                    std::vector<std::shared_ptr<PlayerRecord>>& records,
                                                    MtRandom& random) {
    const EntityDescriptor* world = WorldDescriptorOf(rules.EntityDescriptors());
    const std::vector<FactionInfo> factions = FactionsOf(world);
    // Only the first assigner of the world descriptor is used. Without one there is no state
    // either, and each client's spawn number is 0.
    const SpawnPointAssignmentConfig* assigner = nullptr;
    if (world != nullptr && !world->ConfigsOfType<SpawnPointAssignmentConfig>().empty())
        assigner = world->ConfigsOfType<SpawnPointAssignmentConfig>().front();
    std::unique_ptr<SpawnAssignmentState> state;
    if (assigner != nullptr) state = assigner->InitialiseState(preview, session);
    CheckClientIndexes(session);

    // Held here because players may refer into it. A map without a player set counts as an empty
    // one, so an occupied slot then fails in DefinitionOfSlot.
    const std::shared_ptr<const MapPlayerSet> shared = preview.Players();
    const MapPlayerSet none;
    const MapPlayerSet& players = shared == nullptr ? none : *shared;

    // Filled aside, so that a failure leaves the caller's list as it was.
    std::vector<std::shared_ptr<PlayerRecord>> filled;
    for (const auto& [name, definition] : players.Players()) {
        if (definition.Playable) continue;
        (void)ParticipantObject::ResolveFaction(factions, definition.Faction.value_or(""), random, false);
        // The resolved faction is dropped, but the call uses the same generator as the clients
        // after it. The null entry keeps the position: two such definitions and three seated
        // clients give two nulls, three records and the observer's null, six entries in step with
        // the six participants of CreateParticipants.
        filled.push_back(nullptr);
    }
    for (const auto& [key, slot] : session.Slots) {
        const SessionClient* client = session.FindClient(std::string_view(key));
        // An empty slot adds no entry at all, not even a null one, and CreateParticipants skips it
        // likewise.
        if (client == nullptr) continue;
        const PlayerReference& definition = DefinitionOfSlot(players, key);
        const FactionInfo& chosen = ChosenFaction(factions, *client);
        // chosen is the lobby's pick and resolved is what the client plays after a possible draw.
        // The record keeps both, the pick in the Display fields.
        const FactionInfo& resolved = ParticipantObject::ResolveFaction(factions, client->ChoiceText.value_or(""),
                                                                        random, !definition.LockFaction);
        // The same state goes into each call, so one client's assignment can depend on those
        // before it.
        const int32_t spawn = assigner == nullptr ? 0 : assigner->AssignSpawnNumber(*state, session, *client, random);
        auto record = std::make_shared<PlayerRecord>();
        record->ClientIndex = client->Index;
        record->Name = client->Name.value_or("");
        record->BotType = client->Bot;
        record->IsHuman = !client->IsBot();
        record->IsBot = client->IsBot();
        record->FactionName = resolved.Name;
        record->FactionId = resolved.InternalName;
        record->DisplayFactionName = chosen.Name;
        record->DisplayFactionId = chosen.InternalName;
        record->Colour = client->AssignedValue;
        record->Team = client->SlotValueB;
        record->SpawnPoint = spawn;
        record->Handicap = client->SlotValueC;
        // Tells that the pick was one with RandomFactions, even if the names happen to agree.
        record->FactionDiffers = !chosen.RandomFactions.empty();
        // Tells whether the client left the spawn open with 0, which SpawnPoint no longer shows
        // once a number has been assigned.
        record->SpawnRandom = client->SlotValueA == 0;
        record->Fingerprint = client->ProfileText;
        filled.push_back(std::move(record));
    }
    (void)ParticipantObject::ResolveFaction(factions, RandomFactionName, random, false);
    filled.push_back(nullptr);
    records.insert(records.end(), filled.begin(), filled.end());
}

void MatchParticipantsSetup::CreateParticipants(SimulationWorld& world, MtRandom& random) {
    const GridMap* map = world.Map();
    if (map == nullptr) throw InvalidOperationError("Participants are made only for a world of a map.");
    const MapPlayerSet players(map->FirstEntryList.Entries());
    const std::vector<FactionInfo> factions = FactionsOf(WorldDescriptorOf(world.EntityDescriptors()));
    const WorldCommandManager* manager = world.CommandManager();
    const SessionInfo* shared = manager == nullptr ? nullptr : manager->Session();
    // Without a command manager or session the empty one has no slots, so only the non-playable
    // participants and the observer are made.
    const SessionInfo noSession;
    const SessionInfo& session = shared == nullptr ? noSession : *shared;
    CheckClientIndexes(session);

    std::vector<std::unique_ptr<ParticipantObject>> list;
    ParticipantObject* worldOwner = nullptr;
    for (const auto& [name, definition] : players.Players()) {
        if (definition.Playable) continue;
        // The size is read before the list grows, so the bit number equals the participant's
        // index. The definition is copied because players is local to this method and the
        // participants live on.
        list.push_back(std::make_unique<ParticipantObject>(
            world, nullptr, std::make_shared<PlayerReference>(definition), random, BitOf(list.size())));
        // The first non-playable owner wins; a playable definition was skipped above and cannot
        // own the world. The pointer stays valid as the list grows, since the vector moves only
        // the unique_ptrs.
        if (definition.OwnsWorld && worldOwner == nullptr) worldOwner = list.back().get();
    }
    if (worldOwner == nullptr)
        throw ContentError(fmt::format("The map '{}' has no player definition that owns the world.",
                                       map->Title.empty() ? map->Uid.value_or("") : map->Title));
    world.SetWorldEntityOwner(worldOwner);

    // Without a value it equals no client's index, so local stays null.
    const std::optional<int32_t> localIndex = manager == nullptr ? std::nullopt : manager->LocalClientIndex();
    ParticipantObject* local = nullptr;
    for (const auto& [key, slot] : session.Slots) {
        const SessionClient* client = session.FindClient(std::string_view(key));
        if (client == nullptr) continue;
        const PlayerReference& definition = DefinitionOfSlot(players, key);
        (void)ChosenFaction(factions, *client);
        list.push_back(std::make_unique<ParticipantObject>(world, client, std::make_shared<PlayerReference>(definition),
                                                           random, BitOf(list.size())));
        if (localIndex == client->Index) local = list.back().get();
    }

    // The observer's definition is made here and not read from the map. Its Allies list is filled
    // before it joins the list and affects only its own allied mask, as SetupRelationship reads
    // the lists of its first argument.
    auto observer = std::make_shared<PlayerReference>();
    observer->Name = std::string(ObserverName);
    observer->Faction = std::string(RandomFactionName);
    observer->Spectating = true;
    observer->Unlisted = true;
    observer->NonCombatant = true;
    for (const auto& p : list)
        if (p->Playable() && !p->IsNonCombatant()) observer->Allies.push_back(p->InternalName());
    list.push_back(
        std::make_unique<ParticipantObject>(world, nullptr, std::move(observer), random, BitOf(list.size())));

    // The world must have the list before the pairs are set up, because the loops read it from
    // there. Six participants make 36 calls, and both orders of a pair are needed since a call
    // changes only the masks of p.
    world.SetParticipants(std::move(list), local);
    for (ParticipantObject* p : world.Participants())
        for (ParticipantObject* q : world.Participants()) SetupRelationship(*p, *q);
}

const SessionClient* MatchParticipantsSetup::ClientOf(const ParticipantObject& participant) {
    const WorldCommandManager* manager = participant.World().CommandManager();
    const SessionInfo* session = manager == nullptr ? nullptr : manager->Session();
    return session == nullptr ? nullptr : session->ClientWithIndex(participant.ClientIndex());
}

void MatchParticipantsSetup::SetupRelationship(ParticipantObject& p, ParticipantObject& q) {
    if (!p.IsObserver()) p.World().IncludeInAllParticipantsMask(p.OwnMask());
    if (&p == &q) {
        p.SetAlliedMask(p.AlliedMask() | q.OwnMask());
        return;
    }
    const PlayerReference* definition = p.PlayerReference().get();
    const std::string& other = q.InternalName();
    auto lists = [&other](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), other) != names.end();
    };
    // The map's lists come before the lobby's teams, and Allies before Enemies, so a name in both
    // lists is an ally. The result may be one-sided: q's view of p comes from q's own lists.
    if (definition != nullptr && lists(definition->Allies)) {
        p.SetAlliedMask(p.AlliedMask() | q.OwnMask());
        return;
    }
    if (definition != nullptr && lists(definition->Enemies)) {
        p.SetHostileMask(p.HostileMask() | q.OwnMask());
        return;
    }
    const PlayerReference* otherDefinition = q.PlayerReference().get();
    // Returning here sets neither bit, so q is neither allied nor hostile to p.
    if (definition == nullptr || otherDefinition == nullptr || !definition->Playable || !otherDefinition->Playable)
        return;
    const SessionClient* pc = ClientOf(p);
    const SessionClient* qc = ClientOf(q);
    if (pc == nullptr || qc == nullptr) return;
    // Team 0 means no team, so two clients with 0 are hostile, as are teams 1 and 2; only 2 and 2,
    // say, are allied.
    if (pc->SlotValueB != 0 && pc->SlotValueB == qc->SlotValueB)
        p.SetAlliedMask(p.AlliedMask() | q.OwnMask());
    else
        p.SetHostileMask(p.HostileMask() | q.OwnMask());
}

const TypeInfo& MatchParticipantsSetup::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MatchParticipantsSetup>("MatchParticipantsSetup").Interface<ParticipantCreator>();
    return info;
}

std::unique_ptr<Object> MatchParticipantsSetupConfig::Create(EntityInitContext&) const {
    // The config passes nothing on: the setup takes what it needs from the arguments of its
    // methods.
    return std::make_unique<MatchParticipantsSetup>();
}

const TypeInfo& MatchParticipantsSetupConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MatchParticipantsSetupConfig>("MatchParticipantsSetupConfig")
                                      .Base<ComponentConfig>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
