#include "Veltor.Mods.Common/Spans/RaisedSpanPiece.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Health.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"
#include "Veltor.Mods.Common/Spans/CustomLayerCells.h"
#include "Veltor.Mods.Common/Spans/StrandedEntities.h"

#include <fmt/format.h>

namespace Veltor::Common {

void RaisedSpanPieceConfig::ResolveWeapon(const SpanWeaponTable& weapons) {
    PieceWeapon = ResolveSpanWeapon(weapons, PieceWeaponName.empty() ? DefaultWeaponName : PieceWeaponName,
                                    "raised span piece");
}

void RaisedSpanPieceConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) {
    ResolveWeapon(rules.Weapons());
}

std::unique_ptr<Object> RaisedSpanPieceConfig::Create(EntityInitContext&) const {
    return std::make_unique<RaisedSpanPiece>(this);
}

const TypeInfo& RaisedSpanPieceConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RaisedSpanPieceConfig>("RaisedSpanPieceConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("Name", &RaisedSpanPieceConfig::Name)
                                      .Field("PieceKind", &RaisedSpanPieceConfig::PieceKind)
                                      .Field("PieceOffsets", &RaisedSpanPieceConfig::PieceOffsets)
                                      .Field("LinkOffsets", &RaisedSpanPieceConfig::LinkOffsets)
                                      .Field("PieceWeaponName", &RaisedSpanPieceConfig::PieceWeaponName)
                                      .Field("PieceDamageKinds", &RaisedSpanPieceConfig::PieceDamageKinds)
                                      .Creatable();
    return info;
}

RaisedSpanPiece::RaisedSpanPiece(const RaisedSpanPieceConfig* config) : config_(config) {
    if (config == nullptr) throw NullReferenceError("A raised span piece needs its configuration.");
}

void RaisedSpanPiece::Created(SimEntity& entity) {
    SimEntity* worldEntity = entity.World().WorldEntity();
    grid_ = worldEntity != nullptr ? worldEntity->GetOrDefault<CellOwnerGrid>() : nullptr;
    layer_ = worldEntity != nullptr ? worldEntity->GetOrDefault<CustomLayerCells>() : nullptr;
    health_ = entity.GetOrDefault<Health>();
    const char* missing = grid_ == nullptr    ? "the world's cell owner grid"
                          : layer_ == nullptr ? "the world's custom movement layer"
                          : health_ == nullptr ? "a Health component"
                                               : nullptr;
    if (missing != nullptr)
        throw InvalidOperationError(
            fmt::format("The raised span piece of '{}' needs {}.", entity.DescriptorNameForMessages(), missing));
    entity_ = &entity;
    const PackedCell location = entity.Location();
    pieceCells_.clear();
    for (CellOffset offset : config_->PieceOffsets) pieceCells_.push_back(location + offset);
}

void RaisedSpanPiece::AddedToWorld(SimEntity& entity) {
    grid_->ClaimCells(entity, pieceCells_);
    layer_->AddCells(pieceCells_);
    KillEntitiesThatCannotStay(entity);
}

void RaisedSpanPiece::RemovedFromWorld(SimEntity& entity) {
    grid_->ReleaseCells(entity, pieceCells_);
    layer_->RemoveCells(pieceCells_);
    KillEntitiesThatCannotStay(entity);
}

void RaisedSpanPiece::KillEntitiesThatCannotStay(SimEntity& entity) {
    KillStrandedEntities(entity, pieceCells_, config_->PieceDamageKinds, RaisedSpanPieceConfig::RaisedLayer);
}

void RaisedSpanPiece::Repair(SimEntity* repairer) {
    if (entity_ == nullptr) return;
    health_->ApplyDamage(*entity_, repairer, DamageRecord(DamageKindSet(), -health_->MaxHitPoints()), true);
}

void RaisedSpanPiece::Demolish(SimEntity* attacker, DamageKindSet kinds) {
    if (entity_ == nullptr) return;
    std::weak_ptr<SimEntity> self = entity_->weak_from_this();
    std::weak_ptr<SimEntity> by = attacker != nullptr ? attacker->weak_from_this() : std::weak_ptr<SimEntity>();
    entity_->World().AddFrameEndTask([this, self, by, kinds](SimulationWorld&) {
        const auto e = self.lock();
        if (!e || e->Disposed() || e->IsDead()) return;
        DemolishSpanPart(*e, config_->PieceWeapon.get(), by.lock().get(), kinds);
    });
}

int32_t RaisedSpanPiece::DamageState() const {
    if (health_ == nullptr) throw InvalidOperationError("The raised span piece has no entity yet.");
    return health_->DamageState();
}

bool RaisedSpanPiece::IsInWorld() const { return entity_ != nullptr && entity_->InWorld(); }

PackedCell RaisedSpanPiece::Location() const {
    if (entity_ == nullptr) throw InvalidOperationError("The raised span piece has no entity yet.");
    return entity_->Location();
}

const TypeInfo& RaisedSpanPiece::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RaisedSpanPiece>("RaisedSpanPiece")
                                      .Interface<SpanPiece>()
                                      .Interface<CreatedListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Common
