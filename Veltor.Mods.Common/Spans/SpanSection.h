#pragma once

// One section of a span: it shows a tile template chosen by its health (and,
// with neighbour templates, by its neighbours), links to the sections at its
// configured offsets, reports the worst damage along its part of the chain
// and repairs or demolishes the chain section after section.
//
// A section whose hit points reach 0 stays in the world as a down section
// (its Health's DestroyOnDeath is cleared at creation).
//
// Chains are meant to be linear, but the offsets come from rules text: every
// walk and every wave stops at a section it has met already, so malformed
// links cannot keep the game thread busy forever.
//
// A holder (a repair post of another share) attaches to one section and
// becomes the chain-end holder of the sections on either side up to the next
// section with a holder of its own; waves and the worst-state walk stop at a
// section with a holder.
//
// The section lays its template over the cells of its footprint (its
// region): each cell's terrain type is forced to that of the template's
// tile in the map, and the section keeps a value per cell that the world's
// terrain layer asks for. The map must use a terrain tile set.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Spans/SpanSectionConfig.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor {
class GridMap;
class SimEntity;
}

namespace Veltor::Common {

class Health;
class SpanSectionLayer;
class TerrainTileSet;
class TileInfo;
class WorldTerrainLayer;

class SpanSection final : public Object,
                          public CreatedListener,
                          public DamageStateListener,
                          public RenderSource,
                          public ScreenBoundsSource {
public:
    explicit SpanSection(const SpanSectionConfig* config);

    const SpanSectionConfig& Config() const noexcept { return *config_; }
    SimEntity* Entity() const noexcept { return entity_; }
    Health& SectionHealth() const;

    // Finds the entity's Health and keeps the section in the world when it
    // dies; takes the template its health asks for and lays it over its
    // footprint. InvalidOperationError without a map with rules,
    // InvalidCastError when the map's tile set is no terrain tile set.
    void Created(SimEntity& entity) override;
    // Refreshes this section's templates and its neighbours'.
    void OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) override;

    // 1 intact ... 32 wrecked, as Health classifies it.
    int32_t DamageStateValue() const;
    // Whether the neighbour is of one of NeighbourTypes and has no hit
    // points left; false for null.
    bool NeighbourDead(const SpanSection* neighbour) const;
    bool IsDown() const;
    uint16_t ChooseTemplate() const;
    uint16_t CurrentTemplate() const noexcept { return currentTemplate_; }
    // Takes the template ChooseTemplate gives (laying it over the region
    // when it changed); once the section has gone down, kills the entities
    // on its cells that cannot stay there (once until it is repaired).
    void UpdateTemplate();
    // The tile of the current template over the cell (null for a tile the
    // template leaves out, and for a template the tile set does not know).
    const TileInfo* TileAt(PackedCell cell) const;
    // Stores the template and the region and lays the template's tiles
    // over the region's cells: the terrain type of each tile is forced onto
    // its cell, and the cell's value is recorded. Cells of a tile the set
    // does not know are given back to the map's own terrain.
    void ApplyTemplate(uint16_t templateId, std::vector<PackedCell> region);
    // Kills the entities standing on the region that cannot stay there.
    void KillEntitiesThatCannotStay();
    // The cells the template covers: the footprint's cells at the location,
    // or the location alone without a footprint.
    const std::vector<PackedCell>& Region() const noexcept { return region_; }
    // (cell, value) for each region cell in order, handed to the world's
    // terrain layer: the value is the tile's radar colour (0 without a tile).
    const std::vector<std::pair<PackedCell, uint32_t>>& CellValues() const noexcept { return cellValues_; }
    // Gives the layer the section's cell values. ApplyTemplate does so by
    // itself for the world's layer once the section is on an entity.
    void HandCellValuesTo(WorldTerrainLayer& layer) const;
    void RefreshNeighbourTemplates();

    // Links up with the sections at the configured offsets, making this
    // section their neighbour on the other side.
    void LinkNeighbours(const SpanSectionLayer& layer);
    // Direction 0 is the first neighbour, 1 the second; null at an end.
    SpanSection* Neighbour(int32_t direction) const;
    void SetNeighbour(int32_t direction, SpanSection* section);
    const Object* ChainEndHolder(int32_t direction) const;
    const Object* Holder() const noexcept { return holder_; }

    // Attaches the holder, or clears the holder when the section has one
    // already (and then touches nothing else).
    void SetHolder(const Object* holder);

    // The section (when included) and its neighbours in the direction, one
    // after another, ending at a missing neighbour or a section met before.
    std::vector<SpanSection*> EnumerateChain(int32_t direction, bool includeSelf);
    // Calls the visitor with (this, -1), then (first neighbour, 0) and
    // (second neighbour, 1), skipping missing neighbours.
    void ForEachSection(const std::function<void(SpanSection&, int32_t)>& visitor);
    // The worst damage state of this section's part of the chain: the walks
    // in either direction end after a section with a holder.
    int32_t CombinedDamageState();

    // Whether both chain-end holders are the same (both unset counts) and a
    // neighbour is missing. Computed on the first request and kept.
    bool IsChainEnd();

    // Repairs (revives or heals fully) this section at the end of the frame
    // and, for a direction of 0 or 1, the sections beyond one after another.
    // onDone runs once the wave has reached its end in that direction (for
    // direction -1: when the section has no neighbour at all).
    void RepairChain(SimEntity* repairer, int32_t direction, std::function<void()> onDone = {});
    // Kills this section and, in the same way, the sections beyond it.
    void DemolishChain(SimEntity* attacker, int32_t direction, DamageKindSet kinds);

    // While the world is shown (its terrain renderer and presenter at
    // hand): the current template's tiles from the section's cell, drawn a
    // cell in front of the footprint's centre. Built once per template.
    RenderableList Renderables(const SimEntity& entity, const WorldDrawView& view) const override;
    // The section is picked through its rectangles only.
    Polygon ScreenInteractionPolygon(const SimEntity&, const WorldProjection&) const override { return Polygon(); }
    // For each region cell with a tile: the tile sprite's rectangle around
    // the projected cell centre, one pixel wider on each side. None while
    // the world has no terrain renderer.
    std::vector<IntRect> ScreenRenderRects(const SimEntity& entity, const WorldProjection& projection) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct Wave;
    void WaveStep(const std::shared_ptr<Wave>& wave, int32_t direction);
    void ApplyWaveAction(const Wave& wave);

    std::vector<PackedCell> FootprintRegion() const;

    const SpanSectionConfig* config_;
    std::array<SpanSection*, 2> neighbours_{nullptr, nullptr};
    std::array<const Object*, 2> chainEndHolders_{nullptr, nullptr};
    Health* health_ = nullptr;
    GridMap* map_ = nullptr;
    const TerrainTileSet* tileSet_ = nullptr;
    std::vector<PackedCell> region_;
    std::vector<std::pair<PackedCell, uint32_t>> cellValues_;
    mutable OrderedMap<uint16_t, RenderableList> renderables_;
    SimEntity* entity_ = nullptr;
    const Object* holder_ = nullptr;
    std::optional<bool> chainEnd_;
    uint16_t currentTemplate_ = 0;
    bool downNotified_ = false;
};

} // namespace Veltor::Common
