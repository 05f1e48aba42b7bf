#pragma once

// The world's lookup of span sections by cell, which it fills itself when
// the world has loaded: every map cell whose tile belongs to a template of
// a listed section type is grouped with the other cells of the same placed
// template (found from the tile's index inside the template), one entity of
// that type is made for the group at the template's origin, owned by the
// world entity's owner and at the template's health percent, and the
// section is laid over just those cells. Then every section of the world
// links up with its neighbours through SectionAt.
//
// The cells hold their section through its entity's shared ownership, so
// a section that leaves the world never dangles. Cells and entities follow
// the map's cell order: every participant makes the same entities with the
// same IDs.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Spans/CellLookupComponentConfig.h"
#include "Veltor.Mods.Common/Spans/SpanSectionLayer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {
class GridMap;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class SpanSection;
class TerrainTileSet;

class CellLookupComponent final : public Object, public SpanSectionLayer, public WorldLoadedListener {
public:
    // The entity type and health percent a template converts to.
    struct TemplateEntity {
        std::string EntityType;
        int32_t Number = 0;
    };

    // NullReferenceError for a world without a map (or rules),
    // InvalidCastError when its tile set is no terrain tile set.
    CellLookupComponent(SimulationWorld& world, const CellLookupComponentConfig& config);

    // Reads the listed types' templates, converts every painted placement
    // and links the sections. The descriptor lookup's error for an unknown
    // type, InvalidOperationError for a type without a span section,
    // ArgumentError for a template listed twice: all raised before any
    // entity is made. InvalidOperationError the second time.
    void WorldLoaded(SimulationWorld& world) override;
    // Makes the entity of the placed template that covers the cell, unless
    // the cell has one already. KeyNotFoundError for a template the tile
    // set lacks, DivideByZeroError for one of width 0.
    void ConvertToEntity(SimulationWorld& world, PackedCell cell);
    // Null outside the map and where nothing was converted.
    SpanSection* SectionAt(PackedCell cell) const override;
    SpanSection* Get(PackedCell cell) const { return SectionAt(cell); }

    const OrderedMap<uint16_t, TemplateEntity>& TemplateEntities() const noexcept { return templateEntities_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t CellIndex(PackedCell cell) const;

    const CellLookupComponentConfig* config_;
    OrderedMap<uint16_t, TemplateEntity> templateEntities_;
    GridMap* map_;
    const TerrainTileSet* tileSet_;
    // Per map coordinate, row by row; empty before the world has loaded.
    std::vector<std::shared_ptr<SpanSection>> cellEntities_;
};

} // namespace Veltor::Common
