/*
 * Looks up the mark sprite at construction, builds the sprite layer once the world is shown, and
 * then rewrites single cells as the map reports changes. NeedsMark decides both the first fill and
 * each later update, so the two cannot disagree. A non-null layer_ also records that the load took
 * place, and disposed_ stops drawing and updates afterwards.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/RestrictedTerrainOverlay.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellLayerSupport.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace Veltor::Common {

RestrictedTerrainOverlay::RestrictedTerrainOverlay(SimulationWorld& world, const RestrictedTerrainOverlayConfig& config,
                                                   const SequenceCache* sequences)
    : config_(&config), map_(world.Map()) {
    // NeedsMark reads the rules without checking them, so a map lacking them is refused here.
    if (map_ == nullptr || map_->Rules() == nullptr)
        throw NullReferenceError("The restricted terrain overlay needs a world with a map and its rules.");
    // The overlay can still be made without sequences, but WorldLoaded then refuses to run.
    if (sequences == nullptr) return;
    // Shared ownership of the sequence is kept because markSprite_ is a bare pointer into it.
    sequence_ = sequences->GetSequence(config.Image, config.Sequence);
    markSprite_ = &sequence_->SpriteForFrame(0);
    spriteScale_ = sequence_->Scale();
}

RestrictedTerrainOverlay::~RestrictedTerrainOverlay() = default;

void RestrictedTerrainOverlay::WorldLoaded(SimulationWorld& world, WorldRenderer& renderer) {
    if (layer_ != nullptr)
        throw InvalidOperationError("The restricted terrain overlay has been told of the loaded world already.");
    if (disposed_) throw ObjectDisposedError("RestrictedTerrainOverlay");
    if (markSprite_ == nullptr)
        throw InvalidOperationError(
            "The restricted terrain overlay has no sprite: the world shows no sprite sequences.");
    if (markSprite_->BlendMode() != BlendMode)
        throw ContentError(fmt::format("The restricted terrain overlay's sprite {}.{} must have blend mode {}, not {}.",
                                       config_->Image, config_->Sequence, BlendMode, markSprite_->BlendMode()));
    // The layer writes its fallback into cells without a mark, so it must
    // be an empty one: the mark itself would show at the screen's origin.
    layer_ = std::make_unique<CellSpriteLayer>(world, renderer, CellLayerFallbackSprite(*markSprite_), BlendMode,
                                               world.Kind() != WorldKind::MapEditing);
    tilesChangedId_ = map_->Tiles().AddCellChanged([this](PackedCell cell) { UpdateCell(cell); });
    terrainChangedId_ = map_->CustomTerrain().AddCellChanged([this](PackedCell cell) { UpdateCell(cell); });
    std::vector<PackedCell> marked;
    for (PackedCell cell : map_->AllCells())
        if (map_->Contains(cell) && NeedsMark(cell)) marked.push_back(cell);
    // UpdateCell hands palette_ to the layer, so it has to be set before the first cell is
    // written.
    palette_ = CellLayerPalette(renderer, config_->Palette);
    for (PackedCell cell : marked) UpdateCell(cell);
}

// An example with only "Clear" allowed: a "Clear" cell with ramp 0 stays unmarked, one with ramp 3
// is marked, and a cell of another type is marked whatever its ramp.
bool RestrictedTerrainOverlay::NeedsMark(PackedCell cell) const {
    const std::string type(map_->Rules()->TileSet().TerrainTypeName(map_->TerrainTypeIndexOfCell(cell)));
    if (!config_->AllowedTerrainTypes.contains(type)) return true;
    return map_->Ramps().Contains(cell) && map_->Ramps()[cell] != 0;
}

void RestrictedTerrainOverlay::UpdateCell(PackedCell cell) {
    if (layer_ == nullptr || disposed_ || !map_->Contains(cell)) return;
    // A null sprite takes away the mark of a cell that no longer needs one.
    const SpriteFrame* sprite = NeedsMark(cell) ? markSprite_ : nullptr;
    layer_->UpdateSprite(cell, sprite, palette_, false, spriteScale_, config_->Alpha);
}

void RestrictedTerrainOverlay::Render(WorldRenderer& renderer) {
    if (!enabled_ || layer_ == nullptr || disposed_) return;
    layer_->Draw(renderer.Viewport());
}

void RestrictedTerrainOverlay::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    // The map handlers are added only after the layer is built, so without a layer there is
    // nothing to remove. The layer object itself stays in place after its Dispose, which is why
    // the other methods test disposed_ as well.
    if (layer_ == nullptr) return;
    map_->Tiles().RemoveCellChanged(tilesChangedId_);
    map_->CustomTerrain().RemoveCellChanged(terrainChangedId_);
    layer_->Dispose();
}

void RestrictedTerrainOverlay::Disposing(SimEntity&) { Dispose(); }

const TypeInfo& RestrictedTerrainOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RestrictedTerrainOverlay>("RestrictedTerrainOverlay")
                                      .Interface<WorldShownListener>()
                                      .Interface<TerrainOverlay>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Common
