/*
 * Offers the starting classes to the lobby and, once the world has loaded, creates the entities
 * that each playing participant starts with. Both halves walk the StartingUnitSet configurations
 * of the world descriptor: the lobby half uses a set's Class as the option's key, and PlaceFor
 * compares that same text with the class ClassOf finds. Within PlaceFor the base comes first,
 * because the support entities are then held to cells that can reach it. The random picks come
 * from the world's shared generator, so adding, dropping or reordering a draw changes the results
 * of the draws after it.
 */
#include "Veltor.Mods.Common/Match/StartingUnitsPlacer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Session/ChoiceOptionDescriptor.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Entities/DescriptorName.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Match/SetupMarkers.h"
#include "Veltor.Mods.Common/Match/StartingUnitSet.h"
#include "Veltor.Mods.Common/Match/StartingUnitsPlacerConfig.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor::Common {

namespace {

// Lower-cased because the descriptor lookup is keyed by lower-case names, as with the entity types
// in PlaceFor.
const std::string& WorldKey() {
    static const std::string key = AsciiLowerCase(DescriptorNameText(DescriptorName::World));
    return key;
}

// Draws only when no facing is given, so a set with a fixed facing leaves the generator where it
// was.
TurnAngle FacingOr(const std::optional<TurnAngle>& given, MtRandom& random) {
    return given ? *given : TurnAngle(random.Next(0, 1024));
}

// Where support entities must be able to reach: the cell a standing mover
// stands on, else the ring of cells around what the base covers.
std::vector<PackedCell> ReferenceCells(const SimEntity& base) {
    // An active mover can leave its cell, so only the cell it stands on counts. An inactive one is
    // treated like a building below.
    if (const GroundMover* mover = base.GetOrDefault<GroundMover>(); mover != nullptr && mover->IsActive())
        return {base.Location()};
    std::vector<PackedCell> taken;
    if (const CellOccupier* occupier = base.GetOrDefault<CellOccupier>())
        for (const auto& [cell, slot] : occupier->CellsTaken()) taken.push_back(cell);
    std::vector<PackedCell> ring = CellsWithNeighbours(taken, true);
    // Takes the covered cells back out, so a support entity has to reach a cell beside the base
    // and not one underneath it.
    std::erase_if(ring, [&taken](PackedCell c) { return std::find(taken.begin(), taken.end(), c) != taken.end(); });
    return ring;
}

} // namespace

// Config ----------------------------------------------------------------

namespace {

// Missing rules, a missing descriptor lookup, a missing world descriptor and a world without sets
// all end in an empty list, not an error, so the lobby simply shows no option.
MatchOptionSequence::Records OptionRecords(const StartingUnitsPlacerConfig& config, const MapEntry& preview,
                                           const MapRules* rules) {
    MatchOptionSequence::Records records;
    const ReadOnlyLookup* descriptors = rules == nullptr ? nullptr : rules->EntityDescriptors();
    const EntityDescriptor* world = descriptors == nullptr ? nullptr : descriptors->TryGetValue(WorldKey());
    if (world == nullptr) return records;
    ChoiceOptionDescriptor::ValueTable classes;
    // The first set of a class supplies its label. Sets of the classes light, light and heavy give
    // two entries, and the second light set's ClassName is ignored.
    for (const StartingUnitSet* set : world->ConfigsOfType<StartingUnitSet>())
        if (!classes.Contains(set->Class)) classes.Add(set->Class, preview.LocalizeOrKey(set->ClassName));
    if (classes.Empty()) return records;
    records.push_back(std::make_unique<ChoiceOptionDescriptor>(
        std::string(StartingUnitsPlacerConfig::OptionId), config.OptionLabel, config.OptionDescription,
        config.IsVisible, config.DisplayOrder, std::move(classes), config.DefaultValue, config.IsLocked));
    return records;
}

} // namespace

// The sequence keeps this configuration and the preview by reference and reads them when it is
// enumerated, so both must outlive it.
MatchOptionSequence StartingUnitsPlacerConfig::LobbyOptions(const MapEntry& preview) const {
    return MatchOptionSequence([this, &preview] {
        const std::shared_ptr<const MapRules> rules = preview.CreateBasicRules();
        return OptionRecords(*this, preview, rules.get());
    });
}

MatchOptionSequence StartingUnitsPlacerConfig::LobbyOptions(const MapEntry& preview,
                                                            std::shared_ptr<const MapRules> rules) const {
    // The rules are captured by value, which keeps them alive as long as the sequence. The
    // configuration and the preview are still only referred to.
    return MatchOptionSequence([this, &preview, rules] { return OptionRecords(*this, preview, rules.get()); });
}

std::unique_ptr<Object> StartingUnitsPlacerConfig::Create(EntityInitContext&) const {
    // The placer keeps a pointer to this configuration, which therefore has to outlive it.
    return std::make_unique<StartingUnitsPlacer>(*this);
}

const TypeInfo& StartingUnitsPlacerConfig::StaticType() {
    // OptionId is not a field: the lobby option and ClassOf share it as a constant, so rules can
    // change the label or the default but not the identifier.
    static const TypeInfo& info = TypeInfo::Describe<StartingUnitsPlacerConfig>("StartingUnitsPlacerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("DefaultValue", &StartingUnitsPlacerConfig::DefaultValue)
                                      .Field("OptionLabel", &StartingUnitsPlacerConfig::OptionLabel)
                                      .Field("OptionDescription", &StartingUnitsPlacerConfig::OptionDescription)
                                      .Field("IsLocked", &StartingUnitsPlacerConfig::IsLocked)
                                      .Field("IsVisible", &StartingUnitsPlacerConfig::IsVisible)
                                      .Field("DisplayOrder", &StartingUnitsPlacerConfig::DisplayOrder)
                                      .Creatable();
    return info;
}

// Runtime ---------------------------------------------------------------

void StartingUnitsPlacer::PlaceForAll(SimulationWorld& world) {
    // The list is fixed once set, and placing adds no participant.
    for (ParticipantObject* participant : world.Participants())
        if (participant->Playable()) PlaceFor(world, *participant);
}

// The participant definition's class wins even when the lobby has chosen another one.
std::string StartingUnitsPlacer::ClassOf(const SimulationWorld& world, const ParticipantObject& participant) const {
    const PlayerReference* definition = participant.PlayerReference().get();
    if (definition != nullptr && definition->StartingUnitsClass) return *definition->StartingUnitsClass;
    const WorldCommandManager* manager = world.CommandManager();
    const SessionInfo* session = manager == nullptr ? nullptr : manager->Session();
    // A world without a command manager or a session has no lobby choice to read.
    if (session == nullptr) return config_->DefaultValue;
    // The default serves twice: as the fallback handed to the lookup and again for an empty
    // result.
    return session->GlobalSettings.OptionValue(StartingUnitsPlacerConfig::OptionId, config_->DefaultValue)
        .value_or(config_->DefaultValue);
}

// A class and faction without a set throws before anything is created. A bad support type is
// noticed only in the loop below, when the base and earlier support entities already exist.
void StartingUnitsPlacer::PlaceFor(SimulationWorld& world, ParticipantObject& participant) {
    SimEntity* worldEntity = world.WorldEntity();
    const GridMap* map = world.Map();
    if (worldEntity == nullptr || map == nullptr || worldEntity->Descriptor() == nullptr)
        throw InvalidOperationError("Starting units are placed only in a world of a map.");
    MtRandom& random = world.SharedRandom();

    const std::string unitsClass = ClassOf(world, participant);
    const std::string& faction = participant.FactionName();
    std::vector<const StartingUnitSet*> fitting;
    // Class and faction must match exactly, including case, unlike entity type names, which are
    // lower-cased before use. A set without Factions is passed over.
    for (const StartingUnitSet* set : worldEntity->Descriptor()->ConfigsOfType<StartingUnitSet>())
        if (set->Class == unitsClass && set->Factions && set->Factions->contains(faction)) fitting.push_back(set);
    if (fitting.empty())
        throw InvalidOperationError(
            fmt::format("No starting units are defined for the faction '{}' and the class '{}'.", faction, unitsClass));
    const StartingUnitSet& set = *RandomElement(fitting, random);

    const PackedCell home(participant.SpawnPoint());
    // Without a base entity the home cell stays the one place that support entities must be able
    // to reach.
    std::vector<PackedCell> reference{home};
    if (set.BaseEntity) {
        const TurnAngle facing = FacingOr(set.BaseFacing, random);
        TypeIndexedSet inits;
        // The offset moves the base alone; the support ring stays centred on the home cell.
        inits.Add(std::make_shared<LocationInit>(home + set.BaseOffset));
        inits.Add(std::make_shared<OwnerInit>(participant));
        inits.Add(std::make_shared<PlacedAtSetupMarker>());
        inits.Add(std::make_shared<FacingInit>(facing));
        inits.Add(std::make_shared<WorldSetupMarker>());
        const std::shared_ptr<SimEntity> base = world.CreateEntity(true, AsciiLowerCase(*set.BaseEntity), inits);
        // Read from the created entity, since the cells it takes are known only once it exists.
        reference = ReferenceCells(*base);
    }
    if (set.SupportEntities.empty()) return;

    std::vector<PackedCell> candidates;
    // The +1 makes the inner radius exclusive: radii 2 and 4 ask for distances 3 to 4, and an
    // inner radius of 0 leaves out just the home cell.
    for (PackedCell cell : map->CellsInAnnulus(home, set.InnerRadius + 1, set.OuterRadius, false))
        candidates.push_back(cell);
    const PathConnectivityService* paths = worldEntity->GetOrDefault<PathConnectivityService>();
    OrderedMap<std::string, const TerrainMovementRules*> movementRules;
    // Indexed by name so that each support type can find the rules its mover names. The first
    // component of a name is kept.
    for (const TerrainMovementRules& rules : worldEntity->All<TerrainMovementRules>())
        if (!movementRules.Contains(rules.Config().Name)) movementRules.Add(rules.Config().Name, &rules);
    const WorldCellMap* cellMap = worldEntity->GetOrDefault<WorldCellMap>();
    const ReadOnlyLookup& descriptors = *world.EntityDescriptors();

    // Types are placed in the order listed, and a type listed twice is placed twice.
    for (const std::string& typeName : set.SupportEntities) {
        const std::string type = AsciiLowerCase(typeName);
        const EntityDescriptor& definition = descriptors[type];
        const std::vector<MoverConfig*>& movers = definition.ConfigsOfType<MoverConfig>();
        if (movers.empty())
            throw InvalidOperationError(
                fmt::format("The starting unit '{}' has no mover configuration to place it with.", type));
        // With several mover configurations the first one decides about cells, rules and slots.
        const MoverConfig& mover = *movers.front();
        std::vector<PackedCell> usable;
        // Filtered again for each entity, because the base and the support entities created before
        // it can make a cell unusable.
        for (PackedCell cell : candidates)
            if (mover.CanEnterCell(world, cell, 0, nullptr, 3)) usable.push_back(cell);
        const std::optional<std::string> rulesName = mover.MovementRulesName();
        // Without a path service or a rules name the reachability test is skipped and the
        // enterable cells all remain.
        if (paths != nullptr && rulesName) {
            // The result is dereferenced at once, so the mover's rules name must be one that the
            // world entity carries.
            const TerrainMovementRules& rules = *movementRules.Get(*rulesName);
            // Reaching one reference cell is enough: with two of them, a cell connected only to
            // the second stays. An empty reference list drops every cell.
            std::erase_if(usable, [&](PackedCell cell) {
                return std::none_of(reference.begin(), reference.end(),
                                    [&](PackedCell to) { return paths->AreCellsConnected(rules, cell, to); });
            });
        }
        // No cell draws nothing; a pick of the zero cell counts as none too.
        const PackedCell cell = RandomElementOrDefault(usable, random).value_or(PackedCell::Zero);
        if (cell == PackedCell::Zero) {
            // A lack of room is logged, not thrown. The entity is left out, no facing is drawn for
            // it, and the next one is still tried.
            WriteLogLine(LogChannel, fmt::format("No cell was found for the starting unit '{}' of {}.", type,
                                                 participant.InternalName()));
            continue;
        }
        // Slot 0 is used for a mover without slots and for a world without a cell map.
        const uint8_t slot =
            mover.UsesSlots() && cellMap != nullptr ? cellMap->FreeSlot(cell, WorldCellMap::AnySlot, true) : uint8_t{0};
        const TurnAngle facing = FacingOr(set.SupportFacing, random);
        // Unlike the base, a support entity gets no PlacedAtSetupMarker, only the
        // WorldSetupMarker.
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(participant));
        inits.Add(std::make_shared<LocationInit>(cell));
        inits.Add(std::make_shared<SlotInit>(slot));
        inits.Add(std::make_shared<FacingInit>(facing));
        inits.Add(std::make_shared<WorldSetupMarker>());
        world.CreateEntity(true, type, inits);
    }
}

// Not marked Creatable: the constructor needs the configuration, which
// StartingUnitsPlacerConfig::Create hands over.
const TypeInfo& StartingUnitsPlacer::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<StartingUnitsPlacer>("StartingUnitsPlacer").Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
