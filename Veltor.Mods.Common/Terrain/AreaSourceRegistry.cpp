/*
 * Keeps the area sources in a table ordered by id, with a bin index beside it that holds only
 * their ids, and blends them into a colour for a world position. Add and Remove bring both
 * containers up to date and only then raise the relit cells, so a handler that asks for a colour
 * at once gets the new light. ColourAt and ColourAtScanningAll share Combine and differ only in
 * the view they hand it: the candidates of one index query, or the whole table.
 */
#include "Veltor.Mods.Common/Terrain/AreaSourceRegistry.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Veltor::Common {

namespace {

// Built on first use and kept until the program ends, so a registry constructed with a null
// configuration can hold a plain pointer to it.
const AreaSourceRegistryConfig& AreaSourceRegistryDefaultConfig() {
    static const AreaSourceRegistryConfig config;
    return config;
}

// Saturates instead of wrapping. Callers do their sums in 64 bits first, so 3000000000 comes out
// as 2147483647 and not as a negative number.
int32_t AreaSourceRegistryClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The index covers the map plus one cell each way, in world units.
BinnedRectIndex<int32_t> MakeIndex(const AreaSourceRegistryConfig& config, const GridMap* map) {
    // Checked before the value is used as a bin edge, so a bad configuration fails while the
    // registry is being constructed.
    config.Validate();
    // With no map there is no tile scale to measure by. The index gets no extent and a bin edge of
    // 1, and Add still files sources in it.
    if (map == nullptr) return BinnedRectIndex<int32_t>(0, 0, 1);
    // With a tile scale of 1024, a map 128 cells wide gives 1024 * 129 = 132096 units, and bins of
    // 10 cells have an edge of 10240.
    const int64_t cell = map->Shape().TileScale();
    return BinnedRectIndex<int32_t>(AreaSourceRegistryClampToInt32(cell * (int64_t{map->Width()} + 1)),
                                    AreaSourceRegistryClampToInt32(cell * (int64_t{map->Height()} + 1)),
                                    AreaSourceRegistryClampToInt32(cell * config.IndexBinCells));
}

} // namespace

// A centre at X 5000 with range 2048 gives a left edge of 2952 and a width of 4096. The 64-bit
// range keeps the subtraction and the doubling from overflowing before the clamp.
IntRect AreaSource::Bounds() const {
    const int64_t range = Range.Length;
    return {AreaSourceRegistryClampToInt32(int64_t{Centre.X} - range),
            AreaSourceRegistryClampToInt32(int64_t{Centre.Y} - range), AreaSourceRegistryClampToInt32(2 * range),
            AreaSourceRegistryClampToInt32(2 * range)};
}

void AreaSourceRegistryConfig::Validate() const {
    if (IndexBinCells < 1)
        throw ContentError(
            fmt::format("AreaSourceRegistryConfig: IndexBinCells must be at least 1, not {}.", IndexBinCells));
}

// The map is read once, here. If the world has none at this moment, the registry stays without
// one, because map_ is set only in its constructor.
std::unique_ptr<Object> AreaSourceRegistryConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AreaSourceRegistry>(this, context.World().Map());
}

const TypeInfo& AreaSourceRegistryConfig::StaticType() {
    using C = AreaSourceRegistryConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AreaSourceRegistryConfig")
                                      .Base<ComponentConfig>()
                                      .Field("AmbientLevel", &C::AmbientLevel)
                                      .Field("LevelPerHeightStep", &C::LevelPerHeightStep)
                                      .Field("AmbientTint", &C::AmbientTint)
                                      .Field("IndexBinCells", &C::IndexBinCells)
                                      .Creatable();
    return info;
}

// Members are initialised in the order the class declares them, and index_ and tint_ both read
// config_. Declaring config_ after either of them would make these initialisers read an unset
// pointer.
AreaSourceRegistry::AreaSourceRegistry(const AreaSourceRegistryConfig* config, const GridMap* map)
    : config_(config != nullptr ? config : &AreaSourceRegistryDefaultConfig()), map_(map),
      index_(MakeIndex(*config_, map)), tint_(config_->AmbientTint) {}

AreaSourceRegistry* AreaSourceRegistry::Of(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    return worldEntity != nullptr ? worldEntity->GetOrDefault<AreaSourceRegistry>() : nullptr;
}

int32_t AreaSourceRegistry::Add(Int3Position centre, WorldLength range, float value, Float3Vector vectorValue) {
    const int32_t id = nextId_++;
    // Raising a negative range to 0 here lets the later code square it, round it and compare it
    // without caring about the sign.
    AreaSource source{id, centre, WorldLength(std::max(range.Length, 0)), value, vectorValue, PackedCell()};
    // The cell is worked out once and stored, so Remove later reports the same cells that Add did.
    if (map_ != nullptr) source.Cell = map_->CellOfPosition(centre);
    const AreaSource& stored = sources_[id] = source;
    // A source that lights nothing has no square to be filed under.
    if (stored.Range.Length > 0) index_.Add(id, stored.Bounds());
    RaiseCellsRelit(stored);
    return id;
}

void AreaSourceRegistry::Remove(int32_t id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    // Copied because the erase destroys the stored source, while its cell and range are still
    // needed to raise the relit cells.
    const AreaSource removed = it->second;
    sources_.erase(it);
    index_.Remove(id);
    RaiseCellsRelit(removed);
}

void AreaSourceRegistry::RaiseCellsRelit(const AreaSource& source) const {
    // Without a map the source's cell was never filled in, and without subscribers the walk would
    // do nothing useful.
    if (map_ == nullptr || cellsRelit_.Empty()) return;
    // Division rounding up: 2048 gives 2, 2049 gives 3 and 0 stays 0. The sum is made in 64 bits
    // because a range near the int32 limit would overflow.
    const int32_t radius = static_cast<int32_t>((int64_t{source.Range.Length} + 1023) / 1024);
    if (radius <= map_->Shape().MaximumRange()) {
        for (PackedCell cell : map_->CellsInRange(source.Cell, radius, false))
            cellsRelit_.Raise(cell.ToMapCoord(*map_));
        return;
    }
    // Beyond the shape's ring table: the same circle, walked row by row and
    // limited to the cells a map can address.
    const int64_t limit = int64_t{radius} * radius;
    // Caps the work, not the circle: limit still uses the full radius. For radius 5000 the walk
    // spans -4096 to 4096 each way, and its corner (33554432 against a limit of 25000000) is still
    // left out.
    const int32_t reach = std::min(radius, 4096);
    for (int32_t y = -reach; y <= reach; ++y)
        for (int32_t x = -reach; x <= reach; ++x) {
            if (int64_t{x} * x + int64_t{y} * y > limit) continue;
            const PackedCell cell = source.Cell + CellOffset(x, y);
            if (map_->Contains(cell)) cellsRelit_.Raise(cell.ToMapCoord(*map_));
        }
}

const AreaSource* AreaSourceRegistry::Find(int32_t id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

std::vector<AreaSource> AreaSourceRegistry::Sources() const {
    std::vector<AreaSource> all;
    all.reserve(sources_.size());
    for (const auto& [id, source] : sources_) all.push_back(source);
    return all;
}

std::vector<AreaSource> AreaSourceRegistry::SourcesCovering(Int3Position position) const {
    std::vector<AreaSource> covering;
    for (const auto& [id, source] : sources_) {
        const int64_t range = source.Range.Length;
        // Compares squares, which needs no root, in 64 bits. This reads the table and not the
        // index, so a source of range 0 can be found too, but only at its exact centre on the
        // ground.
        if ((position - source.Centre).HorizontalLengthSquared() <= range * range) covering.push_back(source);
    }
    return covering;
}

// The level and the colour are summed apart and multiplied once at the end, so a source's value
// also brightens the tint and the other sources' colours. Take level 1, a white tint and one
// source of range 4096, value 0.5 and vector value (0.2, 0, 0) at distance 1024: the factor is
// 0.75, the level 1.375, the colour (1.15, 1, 1) and the result about (1.58, 1.375, 1.375).
template <class SourceRange>
Float3Vector AreaSourceRegistry::Combine(Int3Position position, const SourceRange& sources) const {
    Float3Vector colour = tint_;
    if (map_ == nullptr) return colour;
    const MapCoord coord = map_->CellOfPosition(position).ToMapCoord(*map_);
    const auto& heights = map_->Heights();
    // Guards the height lookup below. Off the height layer the plain tint is returned, not scaled
    // by the ambient level.
    if (!heights.Contains(coord)) return colour;
    float level = config_->AmbientLevel + config_->LevelPerHeightStep * static_cast<float>(heights[coord]);
    if (!sources_.empty()) {
        for (const AreaSource* source : sources) {
            const int32_t range = source->Range.Length;
            // Keeps the division below from dividing by zero. Add never files such sources in the
            // index, but the scan of the whole table meets them.
            if (range <= 0) continue;
            const int32_t distance = (source->Centre - position).Length();
            // Candidates from the index are chosen by their square, so one near a corner can still
            // be out of reach. At exactly the range the factor is 0, so the light fades out
            // without a step.
            if (distance > range) continue;
            const float factor = static_cast<float>(range - distance) / static_cast<float>(range);
            level += factor * source->Value;
            colour += source->VectorValue * factor;
        }
    }
    return colour * level;
}

namespace {

// The sources a bin query names, as pointers into the table.
class IndexedSources {
public:
    IndexedSources(const BinnedRectIndex<int32_t>& index, const std::map<int32_t, AreaSource>& sources,
                   Int3Position position)
        : range_(index.At(Int2Pair(position.X, position.Y))), sources_(&sources) {}
    struct Iterator {
        BinnedRectIndex<int32_t>::AtRange::Iterator it;
        const std::map<int32_t, AreaSource>* sources;
        // The result of find is used unchecked. This relies on every id in the index also being in
        // the table, which holds because Add stores the source before filing it and Remove takes
        // it out of both.
        const AreaSource* operator*() const { return &sources->find(*it)->second; }
        Iterator& operator++() {
            ++it;
            return *this;
        }
        // Compares with a sentinel of another type, which a range-based for loop accepts since
        // C++17.
        bool operator!=(BinnedRectIndex<int32_t>::AtRange::Sentinel end) const { return !(it == end); }
    };
    Iterator begin() const { return {range_.begin(), sources_}; }
    BinnedRectIndex<int32_t>::AtRange::Sentinel end() const { return range_.end(); }

private:
    BinnedRectIndex<int32_t>::AtRange range_;
    const std::map<int32_t, AreaSource>* sources_;
};

// Has the same shape as IndexedSources, yielding pointers to sources, so that Combine can loop
// over either one.
class AllSources {
public:
    explicit AllSources(const std::map<int32_t, AreaSource>& sources) : sources_(&sources) {}
    struct Iterator {
        std::map<int32_t, AreaSource>::const_iterator it;
        const AreaSource* operator*() const { return &it->second; }
        Iterator& operator++() {
            ++it;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return it != other.it; }
    };
    Iterator begin() const { return {sources_->begin()}; }
    Iterator end() const { return {sources_->end()}; }

private:
    const std::map<int32_t, AreaSource>* sources_;
};

} // namespace

// The temporary view points into the index and the table. It lives until Combine returns, and
// neither container changes in between.
Float3Vector AreaSourceRegistry::ColourAt(Int3Position position) const {
    return Combine(position, IndexedSources(index_, sources_, position));
}

Float3Vector AreaSourceRegistry::ColourAtScanningAll(Int3Position position) const {
    return Combine(position, AllSources(sources_));
}

const TypeInfo& AreaSourceRegistry::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AreaSourceRegistry>("AreaSourceRegistry").Interface<WorldTintProvider>();
    return info;
}

} // namespace Veltor::Common
