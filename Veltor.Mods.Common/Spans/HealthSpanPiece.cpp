/*
 * Carries out repair and demolition of a span piece through its entity's health. Binding comes
 * first: before it, orders are ignored, while damage state and location throw. Repair acts at
 * once, whereas demolition is queued for the end of the frame.
 */
#include "Veltor.Mods.Common/Spans/HealthSpanPiece.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Spans/SpanWeapons.h"

#include <fmt/format.h>

namespace Veltor::Common {

void HealthSpanPiece::BindEntity(SimEntity& entity) {
    // The entity is stored only after its health was found, so a set entity_ implies a usable
    // health_.
    health_ = entity.GetOrDefault<Health>();
    if (health_ == nullptr)
        throw InvalidOperationError(
            fmt::format("The {} of '{}' needs a Health component.", what_, entity.DescriptorNameForMessages()));
    entity_ = &entity;
}

void HealthSpanPiece::Repair(SimEntity* repairer) {
    if (entity_ == nullptr) return;
    // Negative damage heals: a piece with 400 maximum hit points takes -400, enough from any
    // state.
    health_->ApplyDamage(*entity_, repairer, DamageRecord(DamageKindSet(), -health_->MaxHitPoints()), true);
}

void HealthSpanPiece::Demolish(SimEntity* attacker, DamageKindSet kinds) {
    if (entity_ == nullptr) return;
    // Held weakly so that the queued task keeps neither entity alive.
    std::weak_ptr<SimEntity> self = entity_->weak_from_this();
    std::weak_ptr<SimEntity> by = attacker != nullptr ? attacker->weak_from_this() : std::weak_ptr<SimEntity>();
    entity_->World().AddFrameEndTask([this, self, by, kinds](SimulationWorld&) {
        const auto e = self.lock();
        // Judged when the task runs: of two demolitions queued in one frame, the second finds the
        // piece dead and does nothing.
        if (!e || e->Disposed() || e->IsDead()) return;
        // The attacker may be gone by now and is then passed as null.
        DemolishSpanPart(*e, DemolitionWeapon(), by.lock().get(), kinds);
    });
}

int32_t HealthSpanPiece::DamageState() const {
    if (health_ == nullptr) throw InvalidOperationError(fmt::format("The {} has no entity yet.", what_));
    return health_->DamageState();
}

bool HealthSpanPiece::IsInWorld() const { return entity_ != nullptr && entity_->InWorld(); }

PackedCell HealthSpanPiece::Location() const {
    if (entity_ == nullptr) throw InvalidOperationError(fmt::format("The {} has no entity yet.", what_));
    return entity_->Location();
}

const TypeInfo& HealthSpanPiece::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HealthSpanPiece>("HealthSpanPiece").Interface<SpanPiece>();
    return info;
}

} // namespace Veltor::Common
