#include "Veltor.Mods.Common/Spans/TerrainSpanPiece.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Health.h"
#include "Veltor.Mods.Common/Components/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Helpers/FootprintCells.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"
#include "Veltor.Mods.Common/Spans/StrandedEntities.h"

#include <fmt/format.h>

namespace Veltor::Common {

void TerrainSpanPieceConfig::ResolveWeapon(const SpanWeaponTable& weapons) {
    DemolishWeapon = ResolveSpanWeapon(weapons, DemolishWeaponName, "ground span piece");
}

void TerrainSpanPieceConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) {
    ResolveWeapon(rules.Weapons());
}

std::unique_ptr<Object> TerrainSpanPieceConfig::Create(EntityInitContext&) const {
    return std::make_unique<TerrainSpanPiece>(this);
}

const TypeInfo& TerrainSpanPieceConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainSpanPieceConfig>("TerrainSpanPieceConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("TerrainType", &TerrainSpanPieceConfig::TerrainType)
                                      .Field("PieceKind", &TerrainSpanPieceConfig::PieceKind)
                                      .Field("LinkOffsets", &TerrainSpanPieceConfig::LinkOffsets)
                                      .Field("DemolishWeaponName", &TerrainSpanPieceConfig::DemolishWeaponName)
                                      .Field("PieceDamageKinds", &TerrainSpanPieceConfig::PieceDamageKinds)
                                      .Creatable();
    return info;
}

TerrainSpanPiece::TerrainSpanPiece(const TerrainSpanPieceConfig* config) : config_(config) {
    if (config == nullptr) throw NullReferenceError("A ground span piece needs its configuration.");
}

void TerrainSpanPiece::Created(SimEntity& entity) {
    SimEntity* worldEntity = entity.World().WorldEntity();
    grid_ = worldEntity != nullptr ? worldEntity->GetOrDefault<CellOwnerGrid>() : nullptr;
    map_ = entity.World().Map();
    health_ = entity.GetOrDefault<Health>();
    const char* missing = grid_ == nullptr                                  ? "the world's cell owner grid"
                          : map_ == nullptr || map_->Rules() == nullptr ? "a map with rules"
                          : health_ == nullptr                              ? "a Health component"
                                                                            : nullptr;
    if (missing != nullptr)
        throw InvalidOperationError(
            fmt::format("The ground span piece of '{}' needs {}.", entity.DescriptorNameForMessages(), missing));
    entity_ = &entity;
    pieceCells_.clear();
    const EntityDescriptor* descriptor = entity.Descriptor();
    const FootprintComponentConfig* footprint =
        descriptor != nullptr ? descriptor->GetConfigOrDefault<FootprintComponentConfig>() : nullptr;
    if (footprint != nullptr)
        for (PackedCell cell : EnumerateUnoccupiedFootprintCells(*footprint, entity.Location()))
            pieceCells_.push_back(cell);
}

uint8_t TerrainSpanPiece::TerrainIndex() const {
    const MapTileSet& tiles = map_->Rules()->TileSet();
    const auto types = tiles.TerrainTypes();
    for (std::size_t i = 0; i < types.size() && i < NoOverride; ++i)
        if (types[i].Type == config_->TerrainType) return static_cast<uint8_t>(i);
    throw ContentError(fmt::format("The tile set {} has no terrain type '{}' for the ground span piece of '{}'.",
                                   tiles.Id(), config_->TerrainType, entity_->DescriptorNameForMessages()));
}

void TerrainSpanPiece::AddedToWorld(SimEntity& entity) {
    grid_->AddFootprint(entity);
    SetTerrain(TerrainIndex());
    KillEntitiesThatCannotStay(entity);
}

void TerrainSpanPiece::RemovedFromWorld(SimEntity& entity) {
    grid_->RemoveFootprint(entity);
    SetTerrain(NoOverride);
    KillEntitiesThatCannotStay(entity);
}

void TerrainSpanPiece::SetTerrain(uint8_t terrainIndex) {
    if (map_ == nullptr) return;
    CellValueGrid<uint8_t>& terrain = map_->CustomTerrain();
    for (PackedCell cell : pieceCells_)
        if (terrain.Contains(cell)) terrain.Set(cell, terrainIndex);
}

void TerrainSpanPiece::KillEntitiesThatCannotStay(SimEntity& entity) {
    KillStrandedEntities(entity, pieceCells_, config_->PieceDamageKinds);
}

void TerrainSpanPiece::Repair(SimEntity* repairer) {
    if (entity_ == nullptr) return;
    health_->ApplyDamage(*entity_, repairer, DamageRecord(DamageKindSet(), -health_->MaxHitPoints()), true);
}

void TerrainSpanPiece::Demolish(SimEntity* attacker, DamageKindSet kinds) {
    if (entity_ == nullptr) return;
    std::weak_ptr<SimEntity> self = entity_->weak_from_this();
    std::weak_ptr<SimEntity> by = attacker != nullptr ? attacker->weak_from_this() : std::weak_ptr<SimEntity>();
    entity_->World().AddFrameEndTask([this, self, by, kinds](SimulationWorld&) {
        const auto e = self.lock();
        if (!e || e->Disposed() || e->IsDead()) return;
        DemolishSpanPart(*e, config_->DemolishWeapon.get(), by.lock().get(), kinds);
    });
}

int32_t TerrainSpanPiece::DamageState() const {
    if (health_ == nullptr) throw InvalidOperationError("The ground span piece has no entity yet.");
    return health_->DamageState();
}

bool TerrainSpanPiece::IsInWorld() const { return entity_ != nullptr && entity_->InWorld(); }

PackedCell TerrainSpanPiece::Location() const {
    if (entity_ == nullptr) throw InvalidOperationError("The ground span piece has no entity yet.");
    return entity_->Location();
}

const TypeInfo& TerrainSpanPiece::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainSpanPiece>("TerrainSpanPiece")
                                      .Interface<SpanPiece>()
                                      .Interface<CreatedListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Common
