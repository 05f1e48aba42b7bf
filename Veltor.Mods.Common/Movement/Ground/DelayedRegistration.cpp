/*
 * Sends an idle entity to a randomly picked cell once its countdown runs out. Becoming idle draws
 * a new countdown, idle ticks run it down, and from zero on each enabled idle tick calls
 * PickTarget, whose result goes to RoamTo. Misses and the current radius persist between picks, so
 * repeated misses off the map shorten the reach until a pick succeeds. The draws come from the
 * world's shared generator, so adding, dropping or reordering one changes the numbers that later
 * users get.
 */
#include "Veltor.Mods.Common/Movement/Ground/DelayedRegistration.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"

#include <string>

namespace Veltor::Common {

DelayedRegistration::DelayedRegistration(const DelayedRegistrationConfig& config, MtRandom& sharedRandom)
    : ConditionalComponent(&config), config_(&config),
      countdown_(sharedRandom.Next(config.MinIdleDelay, config.MaxIdleDelay)), currentRadius_(config.RoamRadius) {}

void DelayedRegistration::OnCreated(SimEntity& entity) {
    mover_ = GroundMover::Of(entity);
    // The descriptor's config comes first and the mover's own is the fallback, so mover_ has to be
    // set before this. RoamTo uses it only for the line colour.
    moverConfig_ =
        entity.Descriptor() != nullptr ? entity.Descriptor()->GetConfigOrDefault<GroundMoverConfig>() : nullptr;
    if (moverConfig_ == nullptr && mover_ != nullptr) moverConfig_ = &mover_->Config();
    ConditionalComponent::OnCreated(entity);
}

void DelayedRegistration::RestartCountdown(SimEntity& entity) {
    countdown_ = entity.World().SharedRandom().Next(config_->MinIdleDelay, config_->MaxIdleDelay);
}

void DelayedRegistration::TickIdle(SimEntity& entity) {
    if (IsDisabled()) return;
    // A delay of 3 picks on the third idle tick; delays of 0 and 1 both pick on the first. The
    // early return above freezes the countdown while the component is disabled.
    --countdown_;
    if (countdown_ > 0) return;
    if (const std::optional<PackedCell> cell = PickTarget(entity)) RoamTo(entity, *cell);
}

std::optional<PackedCell> DelayedRegistration::PickTarget(SimEntity& entity) {
    const GridMap* map = entity.World().Map();
    if (map == nullptr) return std::nullopt;
    const Int3Position from = entity.CenterPosition();
    // Drawn before the cell is checked, so a failed pick uses up a number too.
    const int32_t facing = entity.World().SharedRandom().Next(255);
    const Int3Offset step = Int3Offset(0, -1024 * currentRadius_, 0).Rotate(IntRotation::FromFacing(facing));
    const PackedCell cell = map->CellOfPosition(from + step);
    if (!map->Contains(cell)) {
        // With RoamRadius 3 and ShrinkAfterMisses 5, miss 5 cuts the radius to 2, miss 10 to 1 and
        // miss 15 to 0, where the pick is the cell the entity stands in.
        ++misses_;
        // ShrinkAfterMisses is at least 1 once the rules have loaded.
        if (config_->ShrinkAfterMisses > 0 && misses_ % config_->ShrinkAfterMisses == 0) --currentRadius_;
        return std::nullopt;
    }
    if (!config_->AvoidTerrain.empty()) {
        const std::string_view terrain = map->Rules()->TileSet().TerrainTypeName(map->TerrainTypeIndexOfCell(cell));
        // Avoided terrain neither counts as a miss nor clears the misses so far, so the radius
        // stays as it is.
        if (config_->AvoidTerrain.contains(std::string(terrain))) return std::nullopt;
    }
    misses_ = 0;
    currentRadius_ = config_->RoamRadius;
    return cell;
}

void DelayedRegistration::RoamTo(SimEntity& entity, PackedCell cell) {
    if (mover_ == nullptr) return;
    const std::optional<ArgbColor> colour =
        moverConfig_ != nullptr ? std::optional<ArgbColor>(moverConfig_->TargetLineColour) : std::nullopt;
    entity.AppendAction(mover_->MoveTo(cell, 0, nullptr, false, colour));
}

const TypeInfo& DelayedRegistration::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DelayedRegistration>("DelayedRegistration")
                                      .Base<ConditionalComponent>()
                                      .Interface<BecameIdleListener>()
                                      .Interface<IdleTickListener>();
    return info;
}

} // namespace Veltor::Common
