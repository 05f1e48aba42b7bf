/*
 * Puts a carrier's passengers out one at a time while the carrier is near a target cell. The
 * configuration refuses descriptors without a hold when rules load, and creates the component,
 * which then does its work from Tick. A drop has two halves: the hold gives up the passenger at
 * once, while placing it and adding it to the world wait for a frame-end task. The target, the
 * last range result and the countdown carry over from one tick to the next.
 */
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponent.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerCellPlacement.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

CargoHold* RequireDropOffHold(SimEntity& entity) {
    CargoHold* hold = entity.GetOrDefault<CargoHold>();
    if (hold == nullptr)
        throw NullReferenceError(fmt::format("{} drops passengers but has no cargo hold.", entity.ToString()));
    return hold;
}

} // namespace

void EventSourceComponentConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) {
    if (owner.Descriptor != nullptr && !owner.Descriptor->HasConfig<CargoHoldConfig>())
        throw ContentError(fmt::format("'{}' drops passengers but has no cargo hold (a CargoHold entry).", owner.Name));
}

std::unique_ptr<Object> EventSourceComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<EventSourceComponent>(this, context.Entity());
}

const TypeInfo& EventSourceComponentConfig::StaticType() {
    using C = EventSourceComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("EventSourceComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Marker(OrderAfterConfig::Of<CargoHoldConfig>())
                                      .Field("DropSound", &C::DropSound)
                                      .Field("DropRange", &C::DropRange)
                                      .Field("DropInterval", &C::DropInterval)
                                      .Creatable();
    return info;
}

// The hold is looked up in the initialiser list, so an entity without one throws before the
// configuration is tested.
EventSourceComponent::EventSourceComponent(const EventSourceComponentConfig* config, SimEntity& entity)
    : config_(config), entity_(&entity), hold_(RequireDropOffHold(entity)) {
    if (config == nullptr) throw NullReferenceError("A drop-off component needs its configuration.");
}

void EventSourceComponent::SetTargetCell(PackedCell cell, bool skipWhenFull) {
    target_ = CommandTarget::Cell(*entity_->World().Map(), cell, 0);
    skipWhenCellFull_ = skipWhenFull;
}

void EventSourceComponent::Tick(SimEntity& entity) {
    // With DropInterval 5, a drop sets the countdown to 5, the next five ticks only count down,
    // and the sixth checks the range again. A carrier that leaves and returns during the countdown
    // raises neither range event.
    if (countdown_ > 0) {
        --countdown_;
        return;
    }
    const bool wasInRange = inRange_;
    inRange_ = target_.IsInRange(entity.CenterPosition(), config_->DropRange);
    // Events fire on a change only, and before the empty-hold test, so an empty carrier still
    // raises them.
    if (inRange_ && !wasInRange) enteredRange_.Raise(entity);
    if (!inRange_ && wasInRange) leftRange_.Raise(entity);
    if (!inRange_ || hold_->IsEmpty()) return;

    SimulationWorld& world = entity.World();
    const PackedCell cell = entity.Location();
    if (world.Map() == nullptr || !world.Map()->Contains(cell)) return;
    // The passenger is only looked at here, since the returns below must leave it in the hold.
    // They also leave the countdown at 0, so the next tick tries again.
    std::shared_ptr<SimEntity> next = hold_->NextToUnload();
    std::optional<PassengerCellPlacement> placement = PassengerCellPlacement::Of(*next);
    if (!placement) return;
    uint8_t subCell = placement->FreeSubCell(cell, PassengerCellPlacement::AnySubCell, nullptr, 3);
    if (subCell == PassengerCellPlacement::NoSubCell) {
        if (skipWhenCellFull_) return;
        subCell = PassengerCellPlacement::AnySubCell;
    }
    std::shared_ptr<SimEntity> dropped = hold_->UnloadOne(nullptr);
    if (dropped != next)
        throw InvalidOperationError(
            fmt::format("The hold of {} gave out another passenger than the one it named.", entity.ToString()));

    // The captured shared pointers keep passenger and carrier alive until the task runs; cell and
    // sub-cell stay those of the drop tick.
    world.AddFrameEndTask([dropped, carrier = entity.shared_from_this(), cell, subCell](SimulationWorld& w) {
        if (dropped->Disposed()) return;
        if (std::optional<PassengerCellPlacement> place = PassengerCellPlacement::Of(*dropped)) {
            place->PlaceInCell(cell, subCell);
            const Int3Position at = dropped->CenterPosition();
            // Only the height changes: with the carrier at Z 2048 and the passenger placed at Z 0,
            // the offset is 2048. The carrier's height is read when the task runs.
            place->SetCenterPosition(at + Int3Offset(0, 0, carrier->CenterPosition().Z - at.Z));
        }
        if (!dropped->InWorld()) w.AddEntity(*dropped);
    });
    if (!config_->DropSound.empty())
        if (SoundPlayer* player = SoundPlayer::Current())
            player->PlayAt(false, config_->DropSound, entity.CenterPosition());
    countdown_ = config_->DropInterval;
}

const TypeInfo& EventSourceComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EventSourceComponent>("EventSourceComponent").Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
