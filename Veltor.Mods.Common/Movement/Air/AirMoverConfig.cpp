/*
 * Tests a flyer's settings when the rule set loads, answers placement and facing questions from
 * them, and builds the mover that flies by them. The non-static methods are const, so they work
 * from the settings without changing them. Placement questions go from the map to the terrain and
 * only then to the entities in the cell. Facing has two defaults that must not be mixed up:
 * InitialFacing serves the editor slider, added preview facings and starts without a facing, while
 * PreviewFacing serves only the generated init sequence. Create passes on what the init context
 * holds and leaves the gaps for InitialFacingFor to settle.
 */
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/FacingSlider.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Tests the tangent and not the angle, because the tangent is what flight scales by. FlightStep
// limits a tick's height change to the horizontal move times Tan() / 1024, so a tangent of 0 would
// hold a flyer at its height however far it flew. A negative tangent passes, since FlightStep uses
// only its size.
void AirMoverConfig::CheckClimbAngle() const {
    if (ClimbAngle.Tan() == 0)
        throw ContentError(
            fmt::format("The climb angle {} of a flying mover is too flat to glide with.", ClimbAngle.Angle()));
}

void AirMoverConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Runs before the base class hook, so an unusable climb angle stops loading with its own
    // message before any further set-up is done.
    CheckClimbAngle();
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
}

// Goes from the cell to its terrain index, then to the name the tile set gives that index, and
// looks the name up in the set. An empty set makes every cell unlandable, and so does a map
// without rules, which has no tile set to name the terrain.
bool AirMoverConfig::IsLandableTerrain(const GridMap& map, PackedCell cell, const std::set<std::string>& landable) {
    if (map.Rules() == nullptr) return false;
    const std::string_view name = map.Rules()->TileSet().TerrainTypeName(map.TerrainTypeIndexOfCell(cell));
    // The set is keyed by std::string and has no transparent comparison, so the view has to be
    // copied into a string for the lookup.
    return landable.contains(std::string(name));
}

// Each test relies on the one before it: the cell must be on the map before its terrain is read,
// and the entity list is walked last, only for cells that are otherwise fit. A null ignored entity
// excuses nobody, so any entity in the cell then blocks it.
bool AirMoverConfig::CanEnterCell(const SimulationWorld& world, PackedCell cell, const SimEntity* ignored,
                                  bool checkEntities) const {
    const GridMap* map = world.Map();
    if (map == nullptr || !map->Contains(cell)) return false;
    if (!IsLandableTerrain(*map, cell, LandableTerrainTypes)) return false;
    // A world without a cell index counts as having no entities in the way, so terrain alone
    // decides there even when entities are to be checked.
    if (!checkEntities || world.CellIndex() == nullptr) return true;
    for (const SimEntity* e : world.CellIndex()->EntitiesAt(cell))
        if (e != ignored) return false;
    return true;
}

// An explicit facing of 0 is kept, because the optional tells "given as 0" from "not given". With
// InitialFacing 256, a start holding 0 yields 0 and an empty one yields 256.
TurnAngle AirMoverConfig::InitialFacingFor(const AirMoverStart& start) const {
    return start.Facing.value_or(InitialFacing);
}

// Wraps each slider in the general option type the panel works with. Neither the entity type nor
// the renderer affects the result, so both parameters stay unnamed.
std::vector<EditorOption> AirMoverConfig::EditorOptionsFor(const EntityDescriptor&, WorldRenderer&) const {
    std::vector<EditorOption> options;
    // The loop keeps the returned temporary vector alive until it ends, so moving its elements out
    // is sound and spares copies.
    for (auto&& option : EditorOptions()) options.emplace_back(std::move(option));
    return options;
}

std::vector<EditorSliderOption> AirMoverConfig::EditorOptions() const {
    return {MakeFacingSlider(EditorFacingOrder, InitialFacing)};
}

// A coroutine that holds this config by pointer, not by copy, so the config must outlive the
// returned sequence. PreviewFacing is read when the body runs.
Generator<std::shared_ptr<const EntityInit>> AirMoverConfig::FacingInitValues() const {
    std::shared_ptr<const EntityInit> facing = std::make_shared<FacingInit>(PreviewFacing);
    co_yield facing;
}

// A facing already present wins, and returning early also keeps a second FacingInit out of the
// set. Calling this twice therefore adds at most one.
void AirMoverConfig::AddPreviewFacing(EntityInitValues& preview) const {
    if (preview.Contains<FacingInit>()) return;
    preview.Add(std::make_shared<FacingInit>(InitialFacing));
}

// Each init is optional and handled independently: an absent one leaves its part of the start as
// AirMoverStart sets it by default. No default facing is filled in here, so the mover can still
// tell a given facing from a missing one.
std::unique_ptr<Object> AirMoverConfig::Create(EntityInitContext& context) const {
    AirMoverStart start;
    if (const LocationInit* location = context.GetOrDefault<LocationInit>()) start.Cell = location->Value();
    if (const FacingInit* facing = context.GetOrDefault<FacingInit>()) start.Facing = facing->Value();
    // The centre is stored beside the cell and neither is derived from the other, so a start may
    // carry both, one or none.
    if (const CenterPositionInit* centre = context.GetOrDefault<CenterPositionInit>()) start.Position = centre->Value();
    return std::make_unique<AirMover>(*this, start);
}

// The description is built once, on the first call, and later calls return the same object. The
// bases and interfaces match those of the class declaration, and every data member in the header
// has an entry, so a new setting needs its own line here too.
const TypeInfo& AirMoverConfig::StaticType() {
    // A FieldMarker call belongs to the Field just before it: the two flag names, AirborneFlag and
    // CruisingFlag, are marked this way. Putting another field between such a pair would move the
    // marker to the wrong setting.
    static const TypeInfo& info = TypeInfo::Describe<AirMoverConfig>("AirMoverConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Interface<EditorOptionProvider>()
                                      .Interface<MoverConfig>()
                                      .Interface<ReachabilityExempt>()
                                      .Field("LandableTerrainTypes", &AirMoverConfig::LandableTerrainTypes)
                                      .Field("ClearanceClasses", &AirMoverConfig::ClearanceClasses)
                                      .Field("Voice", &AirMoverConfig::Voice)
                                      .Field("AirborneFlag", &AirMoverConfig::AirborneFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("CruisingFlag", &AirMoverConfig::CruisingFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("TakeoffSounds", &AirMoverConfig::TakeoffSounds)
                                      .Field("LandingSounds", &AirMoverConfig::LandingSounds)
                                      .Field("ForceModifierCondition", &AirMoverConfig::ForceModifierCondition)
                                      .Field("Cursor", &AirMoverConfig::Cursor)
                                      .Field("BlockedCursor", &AirMoverConfig::BlockedCursor)
                                      .Field("HostCursor", &AirMoverConfig::HostCursor)
                                      .Field("BlockedHostCursor", &AirMoverConfig::BlockedHostCursor)
                                      .Field("IdleBehaviour", &AirMoverConfig::IdleBehaviour)
                                      .Field("CruiseHeight", &AirMoverConfig::CruiseHeight)
                                      .Field("Repulsable", &AirMoverConfig::Repulsable)
                                      .Field("RepulsionRadius", &AirMoverConfig::RepulsionRadius)
                                      .Field("RepulsionSpeed", &AirMoverConfig::RepulsionSpeed)
                                      .Field("InitialFacing", &AirMoverConfig::InitialFacing)
                                      .Field("TurnSpeed", &AirMoverConfig::TurnSpeed)
                                      .Field("IdleTurnSpeed", &AirMoverConfig::IdleTurnSpeed)
                                      .Field("FacingTolerance", &AirMoverConfig::FacingTolerance)
                                      .Field("Speed", &AirMoverConfig::Speed)
                                      .Field("IdleSpeed", &AirMoverConfig::IdleSpeed)
                                      .Field("Pitch", &AirMoverConfig::Pitch)
                                      .Field("PitchStep", &AirMoverConfig::PitchStep)
                                      .Field("Roll", &AirMoverConfig::Roll)
                                      .Field("IdleRoll", &AirMoverConfig::IdleRoll)
                                      .Field("RollStep", &AirMoverConfig::RollStep)
                                      .Field("MinAirborneHeight", &AirMoverConfig::MinAirborneHeight)
                                      .Field("MoveIntoUnexplored", &AirMoverConfig::MoveIntoUnexplored)
                                      .Field("TargetLineColour", &AirMoverConfig::TargetLineColour)
                                      .Field("CanHover", &AirMoverConfig::CanHover)
                                      .Field("CanSlide", &AirMoverConfig::CanSlide)
                                      .Field("VerticalTakeOff", &AirMoverConfig::VerticalTakeOff)
                                      .Field("LandFacingInitial", &AirMoverConfig::LandFacingInitial)
                                      .Field("ServiceOnlyWhenNeeded", &AirMoverConfig::ServiceOnlyWhenNeeded)
                                      .Field("LeaveAfterService", &AirMoverConfig::LeaveAfterService)
                                      .Field("StartAtCruise", &AirMoverConfig::StartAtCruise)
                                      .Field("ForceLandOnModifier", &AirMoverConfig::ForceLandOnModifier)
                                      .Field("LandingHeight", &AirMoverConfig::LandingHeight)
                                      .Field("LandingSearchRange", &AirMoverConfig::LandingSearchRange)
                                      .Field("ClimbAngle", &AirMoverConfig::ClimbAngle)
                                      .Field("VerticalSpeed", &AirMoverConfig::VerticalSpeed)
                                      .Field("HostRepulsionGap", &AirMoverConfig::HostRepulsionGap)
                                      .Field("HostWaitTicks", &AirMoverConfig::HostWaitTicks)
                                      .Field("PreviewFacing", &AirMoverConfig::PreviewFacing)
                                      .Field("EditorFacingOrder", &AirMoverConfig::EditorFacingOrder)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
