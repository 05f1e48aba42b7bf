/*
 * Overrides the terrain under a span's footprint while its entity is in the world and undoes this
 * when the entity leaves. Creation gathers the grid, the map and the list of cells, and the add
 * and remove handlers then work on that same list, so creation has to come first. Both handlers
 * update the owner grid, then the terrain, and only then kill whatever can no longer stay. The
 * weapon is resolved earlier, when the rules load.
 */
#include "Veltor.Mods.Common/Spans/TerrainSpanPiece.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/Health.h"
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

TerrainSpanPiece::TerrainSpanPiece(const TerrainSpanPieceConfig* config)
    : HealthSpanPiece("ground span piece"), config_(config) {
    // Other methods dereference config_ without testing it, so null has to be refused here.
    if (config == nullptr) throw NullReferenceError("A ground span piece needs its configuration.");
}

void TerrainSpanPiece::Created(SimEntity& entity) {
    grid_ = CellOwnerGrid::Of(entity.World());
    map_ = entity.World().Map();
    // Names just the first thing missing: with neither grid nor map, the message mentions the
    // grid. A map without rules is refused too, because TerrainIndex reads the tile set through
    // them.
    const char* missing = grid_ == nullptr                              ? "the world's cell owner grid"
                          : map_ == nullptr || map_->Rules() == nullptr ? "a map with rules"
                                                                        : nullptr;
    if (missing != nullptr)
        throw InvalidOperationError(
            fmt::format("The ground span piece of '{}' needs {}.", entity.DescriptorNameForMessages(), missing));
    BindEntity(entity);
    // Starting from an empty list keeps a repeated call from listing cells twice.
    pieceCells_.clear();
    const EntityDescriptor* descriptor = entity.Descriptor();
    // Without a descriptor or a footprint the list stays empty. Adding the piece then changes no
    // terrain and kills nobody, though the terrain type is still looked up and must exist.
    const FootprintComponentConfig* footprint =
        descriptor != nullptr ? descriptor->GetConfigOrDefault<FootprintComponentConfig>() : nullptr;
    if (footprint != nullptr)
        for (PackedCell cell : EnumerateUnoccupiedFootprintCells(*footprint, entity.Location()))
            pieceCells_.push_back(cell);
}

// Searches by name on each call and needs map_ and the bound entity from Created. With types
// "Clear", "Rough", "Bridge" and TerrainType "Bridge" the result is 2; the first match wins.
uint8_t TerrainSpanPiece::TerrainIndex() const {
    const MapTileSet& tiles = map_->Rules()->TileSet();
    const auto types = tiles.TerrainTypes();
    // The index is stored in a byte whose value 255 means no override, so 254 is the highest index
    // that can be returned. A type found only beyond that is reported as absent.
    for (std::size_t i = 0; i < types.size() && i < NoOverride; ++i)
        if (types[i].Type == config_->TerrainType) return static_cast<uint8_t>(i);
    throw ContentError(fmt::format("The tile set {} has no terrain type '{}' for the ground span piece of '{}'.",
                                   tiles.Id(), config_->TerrainType, Entity()->DescriptorNameForMessages()));
}

void TerrainSpanPiece::AddedToWorld(SimEntity& entity) {
    grid_->AddFootprint(entity);
    // The terrain must change before the kills, since a ground mover is judged by whether it can
    // exist on the cell as it is now.
    SetTerrain(TerrainIndex());
    KillEntitiesThatCannotStay(entity);
}

void TerrainSpanPiece::RemovedFromWorld(SimEntity& entity) {
    grid_->RemoveFootprint(entity);
    // Clears the cells recorded at creation rather than working them out again from the entity's
    // present location, so exactly the cells that were set are given back.
    SetTerrain(NoOverride);
    KillEntitiesThatCannotStay(entity);
}

void TerrainSpanPiece::SetTerrain(uint8_t terrainIndex) {
    if (map_ == nullptr) return;
    CellValueGrid<uint8_t>& terrain = map_->CustomTerrain();
    // Piece cells outside the map's terrain grid are skipped, so a footprint may reach over the
    // edge.
    for (PackedCell cell : pieceCells_)
        if (terrain.Contains(cell)) terrain.Set(cell, terrainIndex);
}

void TerrainSpanPiece::KillEntitiesThatCannotStay(SimEntity& entity) {
    // No layer is passed, so each piece cell is examined on its own layer.
    KillStrandedEntities(entity, pieceCells_, config_->PieceDamageKinds);
}

const TypeInfo& TerrainSpanPiece::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainSpanPiece>("TerrainSpanPiece")
                                      .Base<HealthSpanPiece>()
                                      .Interface<CreatedListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Common
