/*
 * Makes the entity drop what it is doing and flee for a while after damage or an alarm. OnDamaged
 * and OnAlarm roll against their percentages and call Trigger, which stores the start frame in
 * panicStart_; Tick compares that with the current frame and ends the panic. In between, IdleTick
 * queues moves to nearby free cells when the entity is idle.
 */
#include "Veltor.Mods.Common/Combat/Reactions/PanicResponse.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include <algorithm>
#include <functional>
#include <string>

namespace Veltor::Common {

std::unique_ptr<Object> PanicResponseConfig::Create(EntityInitContext&) const {
    return std::make_unique<PanicResponse>(this);
}

const TypeInfo& PanicResponseConfig::StaticType() {
    using C = PanicResponseConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("PanicResponseConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FleeTerrain", &C::FleeTerrain)
                                      .Field("PanicSequence", &C::PanicSequence)
                                      .Field("DamagePanicPercent", &C::DamagePanicPercent)
                                      .Field("PanicTicks", &C::PanicTicks)
                                      .Field("PanicSpeedPercent", &C::PanicSpeedPercent)
                                      .Field("AlarmPanicPercent", &C::AlarmPanicPercent)
                                      .Creatable();
    return info;
}

PanicResponse::PanicResponse(const PanicResponseConfig* config) : config_(config) {
    if (config == nullptr) throw ArgumentNullError("config");
}

void PanicResponse::Created(SimEntity& entity) { mover_ = GroundMover::Of(entity); }

// A second trigger during a panic only moves its start: with 100 PanicTicks, triggers at frames
// 500 and 550 end the panic at 650. The flight already under way is not cancelled.
void PanicResponse::Trigger(SimEntity& entity) {
    if (!IsPanicking()) entity.CancelCurrentAction();
    // 0 is what Tick writes to end a panic, so one that starts in frame 0 is stored as frame 1.
    panicStart_ = std::max(entity.World().FrameNumber(), 1);
}

void PanicResponse::OnDamaged(SimEntity& entity, const DamageEvent& event) {
    // Healing and zero damage leave before the roll and take no number from the shared generator.
    if (event.Damage.Amount() < 1) return;
    if (entity.World().SharedRandom().Next(100) < config_->DamagePanicPercent) Trigger(entity);
}

void PanicResponse::OnAlarm(SimEntity& entity) {
    if (entity.World().SharedRandom().Next(100) < config_->AlarmPanicPercent) Trigger(entity);
}

void PanicResponse::Tick(SimEntity& entity) {
    if (!IsPanicking()) return;
    // 64 bits: a long panic late in a match must not wrap into the past.
    if (static_cast<int64_t>(entity.World().FrameNumber()) < static_cast<int64_t>(panicStart_) + config_->PanicTicks)
        return;
    // Cancels the flight move, so the entity does not run on after the panic.
    entity.CancelCurrentAction();
    panicStart_ = 0;
}

bool PanicResponse::AcceptsFleeCell(const SimEntity& entity, PackedCell cell) const {
    const GridMap* map = entity.World().Map();
    // Without a map or its rules every cell is refused, and a cell must lie on the map before its
    // terrain is read.
    if (map == nullptr || map->Rules() == nullptr || !map->Contains(cell)) return false;
    const std::string_view type = map->Rules()->TileSet().TerrainTypeName(map->TerrainTypeIndexOfCell(cell));
    return config_->FleeTerrain.contains(std::string(type));
}

void PanicResponse::IdleTick(SimEntity& entity) {
    if (!IsPanicking() || mover_ == nullptr) return;
    // Stays empty when no FleeTerrain is listed, and then terrain does not limit the search.
    std::function<bool(PackedCell)> filter;
    if (!config_->FleeTerrain.empty())
        filter = [this, &entity](PackedCell cell) { return AcceptsFleeCell(entity, cell); };
    const std::optional<PackedCell> cell = mover_->NearestFreeCell(entity.Location(), filter);
    // With no free cell nothing is queued, and the next idle tick searches again while the panic
    // lasts.
    if (!cell) return;
    entity.QueueAction(false, mover_->MoveTo(*cell, 0, nullptr, false, std::nullopt));
}

const TypeInfo& PanicResponse::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PanicResponse>("PanicResponse")
                                      .Interface<CreatedListener>()
                                      .Interface<DamageListener>()
                                      .Interface<AlarmListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<IdleTickListener>()
                                      .Interface<SpeedModifierSource>()
                                      .Interface<SequenceVariantSource>();
    return info;
}

} // namespace Veltor::Common
