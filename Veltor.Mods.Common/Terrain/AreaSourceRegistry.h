#pragma once

// The world's table of area sources: circles on the ground, each with a
// value and a vector value. Entities with an area source component and the
// map editor's placed records add and remove them. The world's own entity
// keeps the registry; a rule set that gives entities area sources must give
// the world an AreaSourceRegistryConfig.
//
// The registry is also the world's terrain light: a source is a light whose
// value is its intensity and whose vector value its colour, and TintAt
// (ColourAt) combines the configured ambient level and tint, the terrain
// height under the position and every source reaching it, weighted linearly
// by distance. Sources are filed in a bin index over the map so that a
// lookup reads only the sources whose square bounds hold the point. Adding
// or removing a source tells the CellsRelit subscribers, cell by cell, which
// map cells its light covers. All of this is drawing data: floats, outside
// the synchronised state.
//
// Ids count up from 1 in the order of Add and are never reused, so a source
// that is removed twice, or removed after a newer one took its place, never
// takes another source with it. A source of range 0 or below lights nothing.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Presentation/WorldTintProvider.h"
#include "Veltor.Game/Primitives/BinnedRectIndex.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Veltor {
class GridMap;
class SimulationWorld;
}

namespace Veltor::Common {

struct AreaSource {
    int32_t Id = -1;
    Int3Position Centre;
    WorldLength Range;
    float Value = 0;
    Float3Vector VectorValue;
    // The cell holding the centre, when the registry has a map.
    PackedCell Cell;

    // The square the source is filed under in the bin index.
    IntRect Bounds() const;
};

// Gives the world entity its area-source registry and the terrain light's
// ambient part.
class AreaSourceRegistryConfig final : public ComponentConfig {
public:
    float AmbientLevel = 1.0f;
    // Added to the level per unit of the terrain height under the position.
    float LevelPerHeightStep = 0.0f;
    Float3Vector AmbientTint = Float3Vector::One;
    // The edge of a bin of the source index, in cells.
    int32_t IndexBinCells = 10;

    // ContentError for a bin edge below 1.
    void Validate() const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class AreaSourceRegistry final : public Object, public WorldTintProvider {
public:
    // Without a map (or configuration) the registry keeps sources but lights
    // nothing: ColourAt gives the ambient tint (white by default).
    AreaSourceRegistry() : AreaSourceRegistry(nullptr, nullptr) {}
    // Both must outlive the registry. ContentError for a bin edge below 1.
    AreaSourceRegistry(const AreaSourceRegistryConfig* config, const GridMap* map);

    // The registry of the world's own entity, or null (no world entity, or
    // its rules give it none).
    static AreaSourceRegistry* Of(const SimulationWorld& world);

    // The new source's id. A negative range counts as 0.
    int32_t Add(Int3Position centre, WorldLength range, float value, Float3Vector vectorValue);
    // Nothing for an id that is not registered (already removed, or -1).
    void Remove(int32_t id);

    // Null when the id is not registered.
    const AreaSource* Find(int32_t id) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(sources_.size()); }
    // Every source, ascending id.
    std::vector<AreaSource> Sources() const;
    // The sources whose circle holds the position on the ground (the rim
    // counts; heights are ignored), ascending id.
    std::vector<AreaSource> SourcesCovering(Int3Position position) const;

    // The colour factor for drawing at the position: the ambient tint, and,
    // on a cell of the height layer, the sum of the tint and the sources'
    // colours scaled by the ambient and height level plus the sources'
    // intensities (each source by (range - distance) / range).
    Float3Vector ColourAt(Int3Position position) const;
    // The same as ColourAt but reading every source, for checks of the index.
    Float3Vector ColourAtScanningAll(Int3Position position) const;

    // Raised for each map cell within a source's radius (in whole cells,
    // rounded up) when the source is added or removed.
    EventHandlerId AddCellsRelit(std::function<void(MapCoord)> handler) { return cellsRelit_.Add(std::move(handler)); }
    bool RemoveCellsRelit(EventHandlerId id) { return cellsRelit_.Remove(id); }

    // WorldTintProvider.
    Float3Vector TintAt(Int3Position position) const override { return ColourAt(position); }
    EventHandlerId AddTintChanged(std::function<void(MapCoord)> handler) override {
        return AddCellsRelit(std::move(handler));
    }
    bool RemoveTintChanged(EventHandlerId id) override { return RemoveCellsRelit(id); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    template <class SourceRange>
    Float3Vector Combine(Int3Position position, const SourceRange& sources) const;
    void RaiseCellsRelit(const AreaSource& source) const;

    const AreaSourceRegistryConfig* config_;
    const GridMap* map_;
    std::map<int32_t, AreaSource> sources_;
    BinnedRectIndex<int32_t> index_;
    Event<MapCoord> cellsRelit_;
    Float3Vector tint_;
    int32_t nextId_ = 1;
};

} // namespace Veltor::Common
