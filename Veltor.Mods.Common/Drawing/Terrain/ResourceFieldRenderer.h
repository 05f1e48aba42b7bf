#pragma once

// Draws the resources of the world's resource field: per cell a variant of
// the cell's kind, picked at random from the world's local generator (the
// drawing never touches the shared one), shows the frame that matches the
// cell's density on a sprite layer, with the variant's shadow on a layer
// under it. Changes the field reports are redrawn on a later render tick,
// once the cell is in the viewer's sight, so resources hidden by the fog
// keep the look the viewer last saw. Only the kinds of its configuration
// are drawn; other renderers may draw the rest.
//
// It also answers the interface: the kind drawn in a cell and its
// displayed name, preview draw items of a kind, and a cell's minimap
// colours. Cosmetic state, game thread only.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Presentation/TerrainOverlay.h"
#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Drawing/Terrain/RenderedResourceCell.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class CellSpriteLayer;
class GridMap;
class PaletteReference;
class SequenceCache;
class SimulationWorld;
class SpriteSequenceBase;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class ResourceField;
class ResourceFieldRendererConfig;

class ResourceFieldRenderer : public Object,
                              public WorldShownListener,
                              public RenderTickingComponent,
                              public TerrainOverlay,
                              public EntityDisposingListener,
                              public ResourceRenderer {
public:
    using VariantSet = OrderedMap<std::string, std::shared_ptr<SpriteSequenceBase>>;

    // Follows the field's changes from now on. The configuration, world,
    // field and sequences (null: a world that shows no sprites) must
    // outlive the renderer. NullReferenceError for a world without a map.
    ResourceFieldRenderer(const ResourceFieldRendererConfig& config, SimulationWorld& world, ResourceField& field,
                          const SequenceCache* sequences);
    ~ResourceFieldRenderer() override;
    ResourceFieldRenderer(const ResourceFieldRenderer&) = delete;
    ResourceFieldRenderer& operator=(const ResourceFieldRenderer&) = delete;

    // Once: the variants of each drawn kind, the two sprite layers and every
    // cell the field holds, whether in sight or not. ContentError naming
    // the kind for a drawn kind without variants or whose frames do not
    // all share the sprite layer's blend mode; the sequences' lookup errors
    // pass out; InvalidOperationError the second time or for a renderer
    // built without sequences.
    virtual void WorldLoaded(SimulationWorld& world, WorldRenderer& worldRenderer);
    // Redraws the reported cells that are in sight now; the others stay
    // reported. Nothing before WorldLoaded or once disposed.
    void TickRender();
    // The shadow layer, then the sprite layer, in the presenter's view.
    void Render(WorldRenderer& worldRenderer);
    // Once: frees both layers and stops following the field.
    virtual void OnDisposing();
    bool IsDisposed() const noexcept { return disposed_; }

    // A random variant of the kind (the world's local generator).
    virtual std::shared_ptr<SpriteSequenceBase> ChooseVariant(std::string_view kindName, PackedCell cell);
    // Writes the cell's frame for its density into both layers, or clears
    // it there for a value without density.
    virtual void UpdateRenderedSprite(PackedCell cell, const RenderedResourceCell& rendered);
    // Empty for a cell showing nothing (or outside the map).
    std::string GetRenderedKind(PackedCell cell) const override;
    // The kind's localised name; none for a cell showing nothing or a kind
    // without a display name.
    std::optional<std::string> GetRenderedDisplayName(PackedCell cell) const override;

    // The drawn kinds, in the configuration's order.
    std::vector<std::string> KindNames() const override;
    // The kind's first variant at its last frame, shadow first: in the world
    // at the position, or on the screen at the point and scale. Nothing for
    // a kind this renderer does not draw or before WorldLoaded.
    Generator<SpriteDrawItem> RenderPreview(WorldRenderer& worldRenderer, std::string kindName,
                                            Int3Position position) const override;
    Generator<RenderablePtr> RenderInterfacePreview(WorldRenderer& worldRenderer, std::string kindName,
                                                    Int2Pair screenPoint, float scale) const override;

    // Listeners of the drawn cells (the minimap display).
    EventHandlerId AddCellEntryChanged(std::function<void(PackedCell)> handler) override {
        return renderedCells_.AddCellChanged(std::move(handler));
    }
    bool RemoveCellEntryChanged(EventHandlerId id) override { return renderedCells_.RemoveCellChanged(id); }
    // Both colours are those of the drawn kind's terrain type; false for a
    // cell showing nothing, outside the map, or a kind without a colour.
    bool TryGetMinimapColours(MapCoord mc, std::pair<ArgbColor, ArgbColor>& colours) const override;

    const RenderedResourceCell& RenderedCell(PackedCell cell) const;
    // The reported cells still waiting, in the order they were reported.
    std::span<const PackedCell> DirtyCells() const noexcept { return dirtyCells_; }
    const OrderedMap<std::string, VariantSet>& VariantTable() const noexcept { return variantTable_; }
    CellSpriteLayer* SpriteLayer() const noexcept { return spriteLayer_.get(); }
    CellSpriteLayer* ShadowLayer() const noexcept { return shadowLayer_.get(); }
    const ResourceFieldRendererConfig& Config() const noexcept { return *config_; }
    ResourceField& Field() const noexcept { return *field_; }

    void WorldShown(SimulationWorld& world, WorldRenderer& worldRenderer) override {
        WorldLoaded(world, worldRenderer);
    }
    void RenderTick(WorldDrawView& view, SimEntity& entity) override;
    void DrawOverTerrain(WorldRenderer& worldRenderer) override { Render(worldRenderer); }
    void Disposing(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void MarkCellDirty(PackedCell cell, const std::string& kindName);
    RenderedResourceCell CreateRenderedCell(std::string_view kindName, int32_t density, PackedCell cell);
    void UpdateSpriteLayers(PackedCell cell, const SpriteSequenceBase* sequence, int32_t frame,
                            const std::shared_ptr<PaletteReference>& palette);
    std::shared_ptr<SpriteSequenceBase> FirstVariant(std::string_view kindName) const;

    const ResourceFieldRendererConfig* config_;
    SimulationWorld* world_;
    GridMap* map_;
    ResourceField* field_;
    const SequenceCache* sequences_;
    WorldRenderer* worldRenderer_ = nullptr;
    CellValueGrid<RenderedResourceCell> renderedCells_;
    OrderedMap<std::string, VariantSet> variantTable_;
    // Reported cells in report order, with a flag per storage index so a
    // cell is listed once.
    std::vector<PackedCell> dirtyCells_;
    std::vector<uint8_t> dirtyFlags_;
    // The cells one render tick handled, taken out of the list after the
    // walk.
    std::vector<PackedCell> cleanQueue_;
    std::unique_ptr<CellSpriteLayer> shadowLayer_;
    std::unique_ptr<CellSpriteLayer> spriteLayer_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    EventHandlerId cellChangedId_ = 0;
    bool disposed_ = false;
};

} // namespace Veltor::Common
