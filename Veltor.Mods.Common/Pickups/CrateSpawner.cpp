/*
 * Checks the crate rules at load and then, on the world's entity, turns an expiring countdown into
 * crates. Created has to read the lobby switch first, because Tick does nothing while enabled_ is
 * false. Tick works out a number of passes; a pass draws water or land, a cell and a type at once,
 * but leaves the making of the crate to Deliver at the end of the frame. The count behind the
 * number of passes comes from outside through IncrementCrates and DecrementCrates, so a pass does
 * not see what earlier passes of the same tick have queued.
 */
#include "Veltor.Mods.Common/Pickups/CrateSpawner.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/MatchOptions/MatchSettingsOf.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponent.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace Veltor::Common {

// Config ----------------------------------------------------------------

MatchOptionSequence CrateSpawnerConfig::LobbyOptions(const MapEntry&) const {
    return OneSwitchOption(OptionId, OptionLabel, OptionDescription, OptionVisible, OptionOrder, OptionEnabled,
                           OptionLocked);
}

// The drawing and delivery code relies on these checks and does not repeat them, so a rule
// loosened here needs a matching guard there.
void CrateSpawnerConfig::Validate() const {
    if (CrateShares.empty()) throw ContentError("The crate spawner's CrateShares are empty.");
    // Summed in 64 bits so that the range check below sees the true total: two shares of
    // 2000000000 give 4000000000 here, where an int32 would overflow.
    int64_t total = 0;
    for (int32_t share : CrateShares) {
        if (share < 0) throw ContentError(fmt::format("The crate spawner's CrateShares hold {}, below 0.", share));
        total += share;
    }
    // ChooseCrateType draws a number below this total, which needs a total of at least 1.
    if (total == 0) throw ContentError("The crate spawner's CrateShares are all 0: no crate type can be chosen.");
    if (total > INT32_MAX)
        throw ContentError(fmt::format("The crate spawner's CrateShares add up to {}, beyond the int32 range.", total));
    // An index found in CrateShares is used to read CrateTypes, so the two lists have to run in
    // parallel.
    if (CrateShares.size() != CrateTypes.size())
        throw ContentError(fmt::format("The crate spawner has {} CrateShares for {} CrateTypes.", CrateShares.size(),
                                       CrateTypes.size()));
    // Deliver divides by DeliveryFacings, so 0 must not get through.
    if (DeliveryFacings < 1)
        throw ContentError(
            fmt::format("The crate spawner's DeliveryFacings must be at least 1, not {}.", DeliveryFacings));
}

std::unique_ptr<Object> CrateSpawnerConfig::Create(EntityInitContext& context) const {
    // The spawner keeps the address of this config, which therefore has to outlive it.
    return std::make_unique<CrateSpawner>(context.Entity(), this);
}

const TypeInfo& CrateSpawnerConfig::StaticType() {
    using C = CrateSpawnerConfig;
    // Built on the first call and shared by later ones. A new config field has to be added to this
    // list as well to become part of the description.
    static const TypeInfo& info = TypeInfo::Describe<C>("CrateSpawnerConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("OptionLabel", &C::OptionLabel)
                                      .Field("OptionDescription", &C::OptionDescription)
                                      .Field("ValidTerrainTypes", &C::ValidTerrainTypes)
                                      .Field("WaterTerrainTypes", &C::WaterTerrainTypes)
                                      .Field("CrateTypes", &C::CrateTypes)
                                      .Field("CrateShares", &C::CrateShares)
                                      .Field("DeliveryEntity", &C::DeliveryEntity)
                                      .Field("OptionEnabled", &C::OptionEnabled)
                                      .Field("OptionLocked", &C::OptionLocked)
                                      .Field("OptionVisible", &C::OptionVisible)
                                      .Field("OptionOrder", &C::OptionOrder)
                                      .Field("Minimum", &C::Minimum)
                                      .Field("Maximum", &C::Maximum)
                                      .Field("SpawnInterval", &C::SpawnInterval)
                                      .Field("InitialDelay", &C::InitialDelay)
                                      .Field("WaterChance", &C::WaterChance)
                                      .Field("DeliveryFacings", &C::DeliveryFacings)
                                      .Field("DeliveryCordon", &C::DeliveryCordon)
                                      .Creatable();
    return info;
}

// Spawner ---------------------------------------------------------------

CrateSpawner::CrateSpawner(SimEntity& worldEntity, const CrateSpawnerConfig* config)
    : worldEntity_(&worldEntity), config_(config), countdown_(config->InitialDelay) {}

void CrateSpawner::Created(SimEntity& entity) {
    // Uses the same OptionId as LobbyOptions; if the two differed, the checkbox would no longer
    // steer the spawner.
    enabled_ = SwitchOf(entity.World(), CrateSpawnerConfig::OptionId, config_->OptionEnabled);
}

// While the spawner is disabled the countdown stands still. An InitialDelay of 0 or 1 fires on the
// first tick, since the countdown is lowered before it is tested; 4500 fires on the 4500th.
void CrateSpawner::Tick(SimEntity&) {
    if (!enabled_) return;
    if (--countdown_ > 0) return;
    countdown_ = config_->SpawnInterval;
    // With Minimum 3, Maximum 10 and 1 crate present this gives 2 passes and the next line adds a
    // third; with 5 present it gives 0, not -2, and the next line makes it 1.
    int32_t passes = std::max(0, config_->Minimum - cratesPresent_);
    // The second test stops the extra pass when Minimum equals Maximum: at 3 and 3 with 2 crates
    // present, the one pass above already fills the map, and another would overshoot.
    if (cratesPresent_ < config_->Maximum && config_->Minimum < config_->Maximum) ++passes;
    for (int32_t i = 0; i < passes; ++i) SpawnPass();
}

// The order of the draws (water, cell, type) is part of the shared random sequence, so changing it
// changes the later draws of the match.
void CrateSpawner::SpawnPass() {
    SimulationWorld& world = worldEntity_->World();
    // A WaterChance of 20 is met by the draws 0 to 19. The draw is made even at 0 or 100, which
    // keeps the sequence independent of the setting at this point.
    const bool water = world.SharedRandom().Next(100) < config_->WaterChance;
    const std::optional<PackedCell> cell = ChooseDropCell(water);
    // A pass without a cell is given up, with no type drawn; the next chance comes when the
    // countdown expires again.
    if (!cell) return;
    std::string crateType = ChooseCrateType();
    // Cell and type are moved or copied into the task because the locals are gone when it runs.
    // The spawner itself is held by plain pointer and must still exist then.
    world.AddFrameEndTask([this, at = *cell, type = std::move(crateType)](SimulationWorld&) { Deliver(at, type); });
}

std::optional<PackedCell> CrateSpawner::ChooseDropCell(bool water) const {
    SimulationWorld& world = worldEntity_->World();
    const GridMap& map = *world.Map();
    const std::set<std::string>& wanted = water ? config_->WaterTerrainTypes : config_->ValidTerrainTypes;
    const CellIndexService* cells = world.CellIndex();
    // The limit keeps a tick from searching forever on a map with little or no wanted terrain. An
    // occupied cell uses up an attempt just as wrong terrain does.
    for (int32_t attempt = 0; attempt < CellAttempts; ++attempt) {
        const PackedCell cell = map.ChooseRandomCell(world.SharedRandom());
        const std::string_view type = map.Rules()->TileSet().TerrainTypeName(map.TerrainTypeIndexOfCell(cell));
        if (!wanted.contains(std::string(type))) continue;
        // Without a cell index nothing can be said about occupants, and the terrain alone decides.
        if (cells == nullptr || cells->EntitiesAt(cell).empty()) return cell;
    }
    return std::nullopt;
}

std::string CrateSpawner::ChooseCrateType() const {
    // An int32 is enough here because Validate has refused larger totals.
    int32_t total = 0;
    for (int32_t share : config_->CrateShares) total += share;
    const int32_t index = ShareIndex(config_->CrateShares, worldEntity_->World().SharedRandom().Next(total));
    // The bounds test covers the -1 of a failed walk as well as an index beyond CrateTypes.
    return index >= 0 && static_cast<std::size_t>(index) < config_->CrateTypes.size() ? config_->CrateTypes[index]
                                                                                      : std::string();
}

// For shares {10, 30} and r = 25, the first sum of 10 falls short and the second, 40, reaches it,
// so the result is 1.
int32_t CrateSpawner::ShareIndex(std::span<const int32_t> shares, int32_t r) noexcept {
    int32_t sum = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        sum += shares[i];
        if (sum >= r) return static_cast<int32_t>(i);
    }
    return -1;
}

// Runs at the end of the frame and has two paths: direct placement on the cell, or a carrier whose
// straight flight leads over it.
void CrateSpawner::Deliver(PackedCell cell, const std::string& crateType) const {
    SimulationWorld& world = worldEntity_->World();
    ParticipantObject* owner = worldEntity_->Owner();
    TypeIndexedSet crateInits;
    if (owner != nullptr) crateInits.Add(std::make_shared<OwnerInit>(*owner));
    if (config_->DeliveryEntity.empty()) {
        crateInits.Add(std::make_shared<LocationInit>(cell));
        world.CreateEntity(true, crateType, crateInits);
        return;
    }

    // This crate gets no LocationInit, unlike the one placed directly, because it travels in the
    // carrier's hold.
    std::shared_ptr<SimEntity> crate = world.CreateEntity(false, crateType, crateInits);
    const GridMap& map = *world.Map();
    const int32_t facings = config_->DeliveryFacings;
    // Spreads the draw over 1024 angle units: with 32 facings, a draw of 8 gives 256. Multiplying
    // before dividing matters, as 8 / 32 would be cut to 0.
    const TurnAngle facing(world.SharedRandom().Next(facings) * 1024 / facings);
    // The direction vector has length 1024, which is why the distances below are divided by 1024
    // again.
    const Int3Offset delta = Int3Offset(0, -1024, 0).Rotate(IntRotation::FromYaw(facing));
    // Stays 0 when the carrier's type is not found or has no AirMoverConfig.
    int32_t altitude = 0;
    if (const ReadOnlyLookup* descriptors = world.EntityDescriptors())
        if (const EntityDescriptor* carrierType = descriptors->TryGetValue(config_->DeliveryEntity))
            if (const auto* air = carrierType->GetConfigOrDefault<AirMoverConfig>()) altitude = air->CruiseHeight;
    const Int3Position target = map.CellCentre(cell) + Int3Offset(0, 0, altitude);
    const int32_t cordon = config_->DeliveryCordon.Length;
    // Start and finish lie on one line through the target, each the cordon's length beyond the map
    // edge. With 20480 to the edge and a cordon of 5120, the start is 25600 units back along the
    // direction.
    const Int3Position start = target - delta * (map.DistanceToEdge(target, -delta) + cordon) / 1024;
    const Int3Position finish = target + delta * (map.DistanceToEdge(target, delta) + cordon) / 1024;

    TypeIndexedSet carrierInits;
    carrierInits.Add(std::make_shared<CenterPositionInit>(start));
    if (owner != nullptr) carrierInits.Add(std::make_shared<OwnerInit>(*owner));
    // The same angle that set the flight line, so the carrier starts out pointing along it.
    carrierInits.Add(std::make_shared<FacingInit>(facing));
    std::shared_ptr<SimEntity> carrier = world.CreateEntity(true, config_->DeliveryEntity, carrierInits);
    // The flight queued below does not stop at the cell, so the drop point has to be handed over
    // separately.
    if (EventSourceComponent* drop = carrier->GetOrDefault<EventSourceComponent>()) drop->SetTargetCell(cell, true);
    if (CargoHold* hold = carrier->GetOrDefault<CargoHold>()) hold->Load(*crate);
    carrier->AppendAction(MoveWithinRangeAction::WithRange(*carrier, CommandTarget::Position(finish), 0));
    // Queued after the flight, so that the carrier is removed at the finish and not before it.
    carrier->AppendAction(std::make_shared<DisposeEntityAction>());
}

const TypeInfo& CrateSpawner::StaticType() {
    // Not marked creatable, unlike the config: spawners are made through
    // CrateSpawnerConfig::Create.
    static const TypeInfo& info =
        TypeInfo::Describe<CrateSpawner>("CrateSpawner").Interface<CreatedListener>().Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
