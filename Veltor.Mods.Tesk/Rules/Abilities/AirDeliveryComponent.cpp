/*
 * Validates and resolves the settings of an air delivery when rules load, then lets the component
 * test target cells and carry the delivery out. RuleSetLoaded turns type names into flyer configs,
 * and the component's constructor derives one spawn function and one terrain set per type from
 * them, so the rules must be loaded before a component is made. CanDeliverAt answers whether a
 * target has a usable cell in reach. CarryOut only prepares an AirDeliveryTask, which does its
 * work at the end of the frame.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/AirDeliveryComponent.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/AnnulusCells.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/AirDeliveryTask.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/UnitCellTest.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace Veltor::Tesk {

void AirDeliveryComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ChargedAbilityConfig::RuleSetLoaded(rules, owner);
    // Always throws, so code after a failed check does not run. The null tests below rely on this
    // before they use the pointer.
    auto fail = [&owner](std::string_view setting, const std::string& why) {
        throw ContentError(
            fmt::format("The AirDeliveryComponentConfig of '{}' has a {} that {}.", owner.Name, setting, why));
    };
    // Equal bounds are allowed: 3,3 passes, while 5,3 is refused.
    if (UnitCount.X > UnitCount.Y)
        fail("UnitCount", fmt::format("of {},{}, whose minimum lies above its maximum", UnitCount.X, UnitCount.Y));
    // A map's own table may be smaller still; the delivery keeps within it.
    if (Radius < 0 || Radius > GridShape::MaximumRangeLimit)
        fail("Radius", fmt::format("of {}, outside 0..{}", Radius, GridShape::MaximumRangeLimit));
    if (ArrivalImage.size() != 0 && ArrivalImage.size() != 2)
        fail("ArrivalImage", fmt::format("of {} names, not an image and a sequence", ArrivalImage.size()));
    // The lower-cased name is stored back, so later readers see the form that was looked up. An
    // empty name skips the lookup and is valid.
    MarkerEntity = AsciiLowerCase(MarkerEntity);
    if (!MarkerEntity.empty() && rules.Descriptors().TryGetValue(MarkerEntity) == nullptr)
        fail("MarkerEntity", fmt::format("'{}' is no entity type", MarkerEntity));
    // Filled locally and moved into UnitFlyers only after every type has resolved. A failure
    // leaves the old list alone, and a repeated load replaces it instead of appending.
    std::vector<const Common::AirMoverConfig*> flyers;
    // Taken by reference, so the lower-cased type replaces the entry in UnitTypes.
    for (std::string& type : UnitTypes) {
        type = AsciiLowerCase(type);
        const EntityDescriptor* descriptor = rules.Descriptors().TryGetValue(type);
        if (descriptor == nullptr) fail("UnitTypes", fmt::format("entry '{}' is no entity type", type));
        const Common::AirMoverConfig* flyer = descriptor->GetConfigOrDefault<Common::AirMoverConfig>();
        if (flyer == nullptr) fail("UnitTypes", fmt::format("entry '{}' does not fly", type));
        flyers.push_back(flyer);
    }
    UnitFlyers = std::move(flyers);
    ArrivalWeapon =
        ArrivalWeaponName.empty() ? nullptr : &Common::ResolveWeaponName(rules.Weapons(), ArrivalWeaponName);
}

std::unique_ptr<Object> AirDeliveryComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AirDeliveryComponent>(context.Entity(), *this);
}

const TypeInfo& AirDeliveryComponentConfig::StaticType() {
    using C = AirDeliveryComponentConfig;
    // The content key ArrivalWeapon fills ArrivalWeaponName; the member called ArrivalWeapon is
    // the resolved pointer that RuleSetLoaded sets, null for an empty name.
    static const TypeInfo& info = TypeInfo::Describe<C>("AirDeliveryComponentConfig")
                                      .Base<Common::ChargedAbilityConfig>()
                                      .Field("MarkerEntity", &C::MarkerEntity)
                                      .Field("MarkerDuration", &C::MarkerDuration)
                                      .Field("UnitTypes", &C::UnitTypes)
                                      .Field("UnitCount", &C::UnitCount)
                                      .Field("Radius", &C::Radius)
                                      .Field("Facing", &C::Facing)
                                      .Field("SpawnOffset", &C::SpawnOffset)
                                      .Field("ArrivalImage", &C::ArrivalImage)
                                      .Field("ArrivalPalette", &C::ArrivalPalette)
                                      .Field("ArrivalWeapon", &C::ArrivalWeaponName)
                                      .Field("ArrivalEffectValue", &C::ArrivalEffectValue)
                                      .Creatable();
    return info;
}

AirDeliveryComponent::AirDeliveryComponent(SimEntity& entity, const AirDeliveryComponentConfig& config)
    : ChargedAbility(entity, config), config_(&config), unitTypes_(config.UnitTypes) {
    // The lists are parallel: entry i of the flyers, spawn functions and terrain sets belongs to
    // unit type i. Unequal sizes would break that pairing.
    if (config.UnitFlyers.size() != unitTypes_.size())
        throw InvalidOperationError(fmt::format(
            "The air delivery of {} was made before its unit types were resolved: the rules were not loaded.",
            entity.ToString()));
    for (const Common::AirMoverConfig* flyer : config.UnitFlyers) {
        spawnPositions_.push_back(SpawnPositionFunction{&entity.World(), config.SpawnOffset, flyer->CruiseHeight});
        landableTerrain_.push_back(flyer->LandableTerrainTypes);
    }
}

int32_t AirDeliveryComponent::RadiusFor(const SimulationWorld& world) const {
    const GridMap* map = world.Map();
    // A Radius of 8 on a map whose table reaches 5 gives 5; without a map the result is 0.
    return map != nullptr ? std::min(config_->Radius, map->Shape().MaximumRange()) : 0;
}

bool AirDeliveryComponent::AreaCellTest(const SimulationWorld& world, PackedCell cell) const {
    // One unit type that accepts the cell is enough, and with no unit types no cell passes.
    return std::any_of(landableTerrain_.begin(), landableTerrain_.end(), [&](const std::set<std::string>& landable) {
        return UnitCellTest::Accepts(world, cell, landable);
    });
}

bool AirDeliveryComponent::CanDeliverAt(const SimulationWorld& world, PackedCell cell) const {
    const GridMap* map = world.Map();
    if (map == nullptr || !map->Contains(cell)) return false;
    // The inner radius of 0 includes the target cell itself. The search stops at the first usable
    // cell.
    for (PackedCell c : map->CellsInAnnulus(cell, 0, RadiusFor(world), false))
        if (AreaCellTest(world, c)) return true;
    return false;
}

void AirDeliveryComponent::CarryOut(SimEntity& entity, const CommandRecord& command,
                                    Common::ChargeTimerManager& manager) {
    SimulationWorld& world = entity.World();
    const std::optional<Int3Position> centre = TargetCentre(command.Target());
    const GridMap* map = world.Map();
    // Returns before the DeferredLaunch is built, so a dropped delivery queues no task.
    if (!centre || map == nullptr) {
        WriteLogLine(LogChannel, fmt::format("{}: an air delivery of {} without a target position was dropped.",
                                             world.FrameNumber(), entity.ToString()));
        return;
    }
    // The shared pointer goes into the task and keeps the entity alive until the task has run,
    // even if it leaves the world earlier in the frame.
    std::shared_ptr<SimEntity> self = entity.shared_from_this();
    AirDeliveryTask task{this, self, DeferredLaunch{this, self, command, &manager}, map->CellOfPosition(*centre)};
    // The target cell is fixed now, while the task receives the world again when it runs.
    world.AddFrameEndTask([task = std::move(task)](SimulationWorld& w) { task.Run(w); });
}

const TypeInfo& AirDeliveryComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AirDeliveryComponent>("AirDeliveryComponent").Base<ChargedAbility>();
    return info;
}

} // namespace Veltor::Tesk
