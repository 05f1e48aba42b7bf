/*
 * Gives clients their home cells and, once the world is loaded, explores the ground around those
 * homes. The configuration half offers the spread switch to the lobby and works on a state that
 * the caller keeps; the runtime half holds its own state for the match. Both rely on
 * SpawnAssignmentState for the choice itself. At run time Created must come before AssignHome,
 * since it reads the cells and the lobby's choices, and WorldLoaded works from the spawn points
 * that the participants hold by then.
 */
#include "Veltor.Mods.Common/Match/SpawnPointAssignment.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Session/SwitchOptionDescriptor.h"
#include "Veltor.Game/Session/UnusedSlotNumberSource.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Match/SpawnPointAssignmentConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Config ----------------------------------------------------------------

MatchOptionSequence SpawnPointAssignmentConfig::LobbyOptions(const MapEntry&) const {
    // The lambda reads the fields through this when it runs, so the configuration must outlive the
    // sequence.
    return MatchOptionSequence([this] {
        MatchOptionSequence::Records records;
        records.push_back(std::make_unique<SwitchOptionDescriptor>(
            std::string(SpreadSpawnsOptionId), CheckboxLabel, CheckboxDescription, CheckboxVisible,
            CheckboxDisplayOrder, SpreadSpawnsDefault, CheckboxLocked));
        return records;
    });
}

std::unique_ptr<SpawnAssignmentState> SpawnPointAssignmentConfig::InitialiseState(const MapEntry& preview,
                                                                                  const SessionInfo& session) const {
    return InitialiseState(preview, session, UnusedSlotNumberSource::AllNumbers());
}

std::unique_ptr<SpawnAssignmentState>
SpawnPointAssignmentConfig::InitialiseState(const MapEntry& preview, const SessionInfo& session,
                                            const UnusedSlotNumberSource& slotNumbers) const {
    const std::shared_ptr<const std::vector<PackedCell>> cells = preview.SpawnCells();
    // The state owns its cells, so the shared list is copied. A preview without a list gives a
    // state with no cells, in which every client's choice counts as none.
    std::vector<PackedCell> spawnCells = cells == nullptr ? std::vector<PackedCell>() : *cells;
    return std::make_unique<SpawnAssignmentState>(
        SpawnAssignmentState::Initialise(std::move(spawnCells), session, slotNumbers));
}

// The state arrives as a plain Object, so its type is checked here and a wrong one is reported by
// name. The spread option is read from the session on each call, so a change in the lobby counts
// from the next assignment on; the runtime half reads it once, in Created.
int32_t SpawnPointAssignmentConfig::AssignSpawnNumber(Object& state, const SessionInfo& session,
                                                      const SessionClient& client, MtRandom& random) const {
    const bool spread = session.GlobalSettings.OptionEnabledOrDefault(SpreadSpawnsOptionId, SpreadSpawnsDefault);
    auto* assignment = dynamic_cast<SpawnAssignmentState*>(&state);
    if (assignment == nullptr)
        throw InvalidCastError(
            fmt::format("A spawn assignment needs a SpawnAssignmentState, not a {}.", state.Type().Name()));
    return assignment->ChooseNumber(client, spread, random);
}

std::unique_ptr<Object> SpawnPointAssignmentConfig::Create(EntityInitContext&) const {
    return std::make_unique<SpawnPointAssignment>(*this);
}

const TypeInfo& SpawnPointAssignmentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpawnPointAssignmentConfig>("SpawnPointAssignmentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("CheckboxLabel", &SpawnPointAssignmentConfig::CheckboxLabel)
                                      .Field("CheckboxDescription", &SpawnPointAssignmentConfig::CheckboxDescription)
                                      .Field("InitialExploreRange", &SpawnPointAssignmentConfig::InitialExploreRange)
                                      .Field("SpreadSpawnsDefault", &SpawnPointAssignmentConfig::SpreadSpawnsDefault)
                                      .Field("CheckboxLocked", &SpawnPointAssignmentConfig::CheckboxLocked)
                                      .Field("CheckboxVisible", &SpawnPointAssignmentConfig::CheckboxVisible)
                                      .Field("CheckboxDisplayOrder", &SpawnPointAssignmentConfig::CheckboxDisplayOrder)
                                      .Creatable();
    return info;
}

// Runtime ---------------------------------------------------------------

SpawnPointAssignment::SpawnPointAssignment(const SpawnPointAssignmentConfig& config)
    : config_(&config), slotNumbers_(&UnusedSlotNumberSource::AllNumbers()), spreadSpawns_(config.SpreadSpawnsDefault) {
}

// Runs the same initialisation as the lobby, but takes the cells from the loaded map's entity
// entries instead of from a preview.
void SpawnPointAssignment::Created(SimEntity& worldEntity) {
    SimulationWorld& world = worldEntity.World();
    const WorldCommandManager* manager = world.CommandManager();
    const SessionInfo* session = manager == nullptr ? nullptr : manager->Session();
    // Stands in when the world has no command manager or no session, so the code below needs no
    // second path. It must live to the end of the method, because setup may refer to it.
    const SessionInfo none;
    const SessionInfo& setup = session == nullptr ? none : *session;
    spreadSpawns_ = setup.GlobalSettings.OptionEnabledOrDefault(SpawnPointAssignmentConfig::SpreadSpawnsOptionId,
                                                                config_->SpreadSpawnsDefault);
    // Stays empty when there is no map or it yields no list; a later AssignHome then finds no
    // valid number.
    std::vector<PackedCell> cells;
    if (const GridMap* map = world.Map()) {
        const std::shared_ptr<const std::vector<PackedCell>> spawns =
            MapEntry::SpawnCellsOf(map->EntityEntries.Entries());
        if (spawns != nullptr) cells = *spawns;
    }
    state_ = SpawnAssignmentState::Initialise(std::move(cells), setup, *slotNumbers_);
}

// Before Created has filled the state there are no cells and no free numbers, so a call ends in
// ChooseNumber's InvalidOperationError.
PackedCell SpawnPointAssignment::AssignHome(SimulationWorld&, const SessionClient& client, MtRandom& random) {
    const int32_t number = state_.ChooseNumber(client, spreadSpawns_, random);
    // Numbers count from 1 and the vector from 0: number 3 is entry 2.
    return state_.SpawnCells[static_cast<std::size_t>(number - 1)];
}

// Searches the taken numbers for the participant's client index. The result 0 means that none was
// found, which cannot be mistaken for a spawn point because those start at 1.
int32_t SpawnPointAssignment::SpawnNumberOf(const ParticipantObject& participant) const {
    for (const auto& [number, client] : state_.Occupied)
        if (client.Index == participant.ClientIndex()) return number;
    return 0;
}

// Wraps the renderer's viewport in a callback, so the overload that does the work needs no
// renderer. The lambda holds the renderer by reference and is used only during this call.
void SpawnPointAssignment::WorldLoaded(SimulationWorld& world, WorldRenderer& renderer) {
    WorldLoaded(world, [&renderer](Int3Position centre) { renderer.Viewport().CentreOn(centre); });
}

void SpawnPointAssignment::CentreOnLocalHome(SimulationWorld& world, const CentreViewer& centreViewer) const {
    const GridMap* map = world.Map();
    const ParticipantObject* local = world.LocalParticipant();
    // Without a map, a local participant who plays, or a callback, the view stays where it is.
    if (map == nullptr || local == nullptr || !local->Playable() || !centreViewer) return;
    centreViewer(map->CellCentre(PackedCell(local->SpawnPoint())));
}

void SpawnPointAssignment::WorldShown(SimulationWorld& world, WorldRenderer& renderer) {
    CentreOnLocalHome(world, [&renderer](Int3Position centre) { renderer.Viewport().CentreOn(centre); });
}

// For each playable participant, explores the cells around its home for everyone it is allied
// with. An empty callback is allowed: the view is then not moved, but the exploring still takes
// place.
void SpawnPointAssignment::WorldLoaded(SimulationWorld& world, const CentreViewer& centreViewer) {
    const GridMap* map = world.Map();
    if (map == nullptr) return;
    for (ParticipantObject* participant : world.Participants()) {
        if (!participant->Playable()) continue;
        const PackedCell home(participant->SpawnPoint());
        if (participant == world.LocalParticipant() && centreViewer) centreViewer(map->CellCentre(home));
        // Gathered once per home, because the same cells go to several layers in the loop below.
        std::vector<MapCoord> cells;
        for (MapCoord cell : VisibilityLayer::CellsInRange(*map, home, config_->InitialExploreRange.Length, -1))
            cells.push_back(cell);
        for (ParticipantObject* ally : world.Participants()) {
            // The alliance is asked from the side of the home's owner. The receiver need not be
            // playable, but one without an entity or a visibility layer is skipped.
            if (!participant->IsAlliedWith(ally)) continue;
            SimEntity* entity = ally->ParticipantEntity();
            if (VisibilityLayer* layer = entity == nullptr ? nullptr : entity->GetOrDefault<VisibilityLayer>())
                layer->ExploreCells(cells);
        }
    }
}

const TypeInfo& SpawnPointAssignment::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpawnPointAssignment>("SpawnPointAssignment")
                                      .Interface<StartPositionSource>()
                                      .Interface<CreatedListener>()
                                      .Interface<WorldShownListener>();
    return info;
}

} // namespace Veltor::Common
