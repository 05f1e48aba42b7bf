/*
 * Keeps one kind and density per cell and holds the map's terrain override and the count of filled
 * cells in step with them. The constructor turns the configured kinds into lookup tables,
 * LoadFromMap fills the grid through them, and later changes come through AddResource,
 * RemoveResource and ClearResources, which report to the listeners. A cell gains a kind through
 * CreateCellContent and loses it through EmptyCell, and the override and the count are written
 * only in those two. Kinds are handled by their position in the configuration's table, with NoKind
 * standing for an unknown one.
 */
#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"

#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceKindDefinition.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

GridMap& MapOf(SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("The resource field layer needs a world with a map.");
    return *world.Map();
}

} // namespace

// map_ is declared before contents_ and so is set first; contents_ is built from it, and MapOf has
// already thrown if the world has no map.
ResourceFieldLayer::ResourceFieldLayer(const ResourceFieldLayerConfig& config, SimulationWorld& world,
                                       const FootprintOccupancyLayer& footprints)
    : config_(&config), world_(&world), map_(&MapOf(world)), footprints_(&footprints), contents_(*map_) {
    ResourceFieldLayerConfig::CheckKinds(config.ResourceKinds);
    if (map_->Rules() == nullptr) throw NullReferenceError("The resource field layer needs a map with rules.");
    const MapTileSet& tileSet = map_->Rules()->TileSet();
    // Bytes that no kind claims must read as NoKind; a zero would mean the first kind.
    kindsByIndex_.fill(NoKind);
    int16_t position = 0;
    for (const auto& [name, kind] : config.ResourceKinds) {
        // One walk fills both tables so that they share positions: kinds with KindIndex 3 and 7,
        // in that order, give kindsByIndex_[3] = 0 and kindsByIndex_[7] = 1, and their override
        // bytes land at 0 and 1.
        kindsByIndex_[kind.KindIndex] = position++;
        terrainIndexOfKind_.push_back(ResourceTerrainIndex(tileSet, name, kind));
    }
}

bool ResourceFieldLayer::IsCellVisible(PackedCell cell) const { return !world_->NotVisibleAtCell(cell); }

bool ResourceFieldLayer::IsActive() const { return world_->Kind() != WorldKind::MapEditing; }

// A linear search by name. The result also indexes terrainIndexOfKind_, and callers must test it
// for NoKind before handing it to KindAt, where -1 would be cast to a huge index.
int32_t ResourceFieldLayer::KindPosition(std::string_view kindName) const {
    if (kindName.empty()) return NoKind;
    const auto& kinds = config_->ResourceKinds;
    for (std::size_t i = 0; i < kinds.Count(); ++i)
        if (kinds.At(i).first == kindName) return static_cast<int32_t>(i);
    return NoKind;
}

const ResourceKindDefinition& ResourceFieldLayer::KindAt(int32_t position) const {
    return config_->ResourceKinds.At(static_cast<std::size_t>(position)).second;
}

const std::string& ResourceFieldLayer::KindNameAt(int32_t position) const {
    return config_->ResourceKinds.At(static_cast<std::size_t>(position)).first;
}

void ResourceFieldLayer::WorldLoaded(SimulationWorld&) { LoadFromMap(); }

void ResourceFieldLayer::LoadFromMap() {
    const CellValueGrid<CellResource>& resources = map_->Resources();
    for (PackedCell cell : map_->AllCells()) {
        if (!resources.Contains(cell) || !contents_.Contains(cell)) continue;
        const CellResource resource = resources[cell];
        const int16_t position = kindsByIndex_[resource.Kind];
        if (position == NoKind) continue;
        const std::string& name = KindNameAt(position);
        // Must come before CreateCellContent, which writes the override and raises the count at
        // once.
        if (!AllowsKindAt(name, cell)) continue;
        contents_.Set(cell, CreateCellContent(name, cell, resource.Density));
    }
    if (!config_->DensityFromNeighbours) return;

    static constexpr CellOffset Directions[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    // A second pass, because the count needs the kinds of all neighbours in place. Only densities
    // change here and only names are compared, so updating cells as they are walked does not
    // disturb later counts.
    for (PackedCell cell : map_->AllCells()) {
        if (!contents_.Contains(cell)) continue;
        const ResourceCellContent& content = contents_[cell];
        const int32_t position = KindPosition(content.KindName);
        if (position == NoKind) continue;
        // With a limit of 12, eight like neighbours give 96 / 9 = 10 and three give 4; a lone cell
        // gives 0 and is raised to 1.
        int32_t count = 0;
        for (CellOffset offset : Directions) {
            const PackedCell neighbour = cell + offset;
            if (contents_.Contains(neighbour) && contents_[neighbour].KindName == content.KindName) ++count;
        }
        // Nine, not eight: a fully surrounded cell gets 8/9 of the limit.
        const int32_t density = std::max<int32_t>(1, count * KindAt(position).DensityLimit / 9);
        contents_.Set(cell, ResourceCellContent{content.KindName, density});
    }
}

bool ResourceFieldLayer::AllowsKindAt(std::string_view kindName, PackedCell cell) const {
    if (!map_->Contains(cell)) return false;
    // A cell without a ramp entry is refused just like one on a ramp.
    if (!map_->Ramps().Contains(cell) || map_->Ramps()[cell] != 0) return false;
    const int32_t position = KindPosition(kindName);
    if (position == NoKind) return false;
    const std::string_view terrain = map_->Rules()->TileSet().TerrainTypeName(map_->TerrainTypeIndexOfCell(cell));
    const auto& allowed = KindAt(position).AllowedTerrain;
    if (allowed.find(std::string(terrain)) == allowed.end()) return false;
    return !footprints_->IsOccupied(cell);
}

// Sets the override and counts the cell, but leaves it to the caller to store the returned
// content. The cell must hold no kind yet, or it would be counted twice. A density of 0, as
// AddResource passes, becomes 1.
ResourceCellContent ResourceFieldLayer::CreateCellContent(std::string_view kindName, PackedCell cell, int32_t density) {
    const int32_t position = KindPosition(kindName);
    if (position == NoKind) {
        map_->CustomTerrain().Set(cell, NoOverride);
        return {};
    }
    map_->CustomTerrain().Set(cell, terrainIndexOfKind_[static_cast<std::size_t>(position)]);
    ++resourceCellCount_;
    return {KindNameAt(position), std::clamp(density, 1, KindAt(position).DensityLimit)};
}

bool ResourceFieldLayer::CanAddResource(std::string_view kindName, PackedCell cell, int32_t amount) const {
    if (!map_->Contains(cell) || !contents_.Contains(cell)) return false;
    const int32_t position = KindPosition(kindName);
    if (position == NoKind) return false;
    const ResourceCellContent& content = contents_[cell];
    const int32_t limit = KindAt(position).DensityLimit;
    // Summed in 64 bits so that a huge amount cannot wrap and pass the test. With a limit of 12, a
    // cell at 10 takes 2 more but not 3.
    if (content.HasKind()) return content.KindName == kindName && int64_t{content.Density} + amount <= limit;
    return limit >= amount && AllowsKindAt(kindName, cell);
}

// The type of the last argument picks the overload: true lands here, 1 in the version with an
// amount. No amount is weighed, so a full cell of the same kind still answers true.
bool ResourceFieldLayer::CanAddResource(std::string_view type, PackedCell cell, bool check) const {
    if (!map_->Contains(cell) || !contents_.Contains(cell) || KindPosition(type) == NoKind) return false;
    const ResourceCellContent& content = contents_[cell];
    if (content.HasKind()) return content.KindName == type;
    return !check || AllowsKindAt(type, cell);
}

int32_t ResourceFieldLayer::AddResource(std::string_view kindName, PackedCell cell, int32_t amount) {
    if (!contents_.Contains(cell)) return 0;
    const int32_t position = KindPosition(kindName);
    if (position == NoKind) return 0;
    ResourceCellContent content = contents_[cell];
    // The starting density of 1 comes on top of the amount and is not part of the result: 5 added
    // to an empty cell with a limit of 12 leaves 6 and returns 5.
    if (!content.HasKind()) content = CreateCellContent(kindName, cell, 0);
    if (content.KindName != kindName) return 0;
    const int32_t limit = KindAt(position).DensityLimit;
    const int32_t oldDensity = content.Density;
    // A negative amount would take the cell below density 1 while it keeps
    // its kind; it adds nothing.
    amount = std::max(amount, 0);
    // In 64 bits: a huge amount must not wrap below the old density.
    const auto newDensity = static_cast<int32_t>(std::min<int64_t>(limit, int64_t{oldDensity} + amount));
    content.Density = newDensity;
    contents_.Set(cell, content);
    // Raised after the grid is updated, so a handler that reads the cell sees the new density. A
    // full cell raises it too, although nothing was added.
    cellChanged_.Raise(cell, content.KindName);
    return newDensity - oldDensity;
}

int32_t ResourceFieldLayer::RemoveResource(std::string_view kindName, PackedCell cell, int32_t amount) {
    if (!contents_.Contains(cell)) return 0;
    // A copy, not a reference: EmptyCell overwrites the stored content, and the old density is
    // still needed for the result.
    const ResourceCellContent content = contents_[cell];
    if (!content.HasKind() || content.KindName != kindName) return 0;
    // A negative amount would raise the cell above its kind's limit; it
    // takes nothing.
    amount = std::max(amount, 0);
    const int64_t remaining = int64_t{content.Density} - amount;
    const auto newDensity = static_cast<int32_t>(std::clamp<int64_t>(remaining, 0, content.Density));
    // From density 5, taking 3 leaves 2 and keeps the kind; taking 5 or 8 empties the cell and
    // returns 5.
    if (remaining >= 1) {
        contents_.Set(cell, ResourceCellContent{content.KindName, newDensity});
        cellChanged_.Raise(cell, content.KindName);
    } else {
        EmptyCell(cell);
    }
    return content.Density - newDensity;
}

void ResourceFieldLayer::ClearResources(PackedCell cell) {
    // A cell that is already empty must stop here, or the count would drop for it a second time.
    if (!contents_.Contains(cell) || !contents_[cell].HasKind()) return;
    EmptyCell(cell);
}

// Expects a cell that holds a kind. The event goes out last, so handlers find the cell empty, its
// override reset and IsEmpty up to date.
void ResourceFieldLayer::EmptyCell(PackedCell cell) {
    contents_.Set(cell, ResourceCellContent{});
    map_->CustomTerrain().Set(cell, NoOverride);
    --resourceCellCount_;
    cellChanged_.Raise(cell, std::string());
}

ResourceCellContent ResourceFieldLayer::GetResource(PackedCell cell) const {
    return contents_.Contains(cell) ? contents_[cell] : ResourceCellContent{};
}

ResourceCellContents ResourceFieldLayer::ContentsAt(PackedCell cell) const {
    // GetResource returns a copy, so the name can be moved out of it without touching the grid.
    ResourceCellContent content = GetResource(cell);
    return {std::move(content.KindName), content.Density};
}

bool ResourceFieldLayer::TryGetTerrainKind(std::string_view kindName, std::string& terrainKind) const {
    return config_->TryGetTerrainKind(kindName, terrainKind);
}

int32_t ResourceFieldLayer::GetDensityLimit(std::string_view kindName) const {
    const int32_t position = KindPosition(kindName);
    return position == NoKind ? 0 : KindAt(position).DensityLimit;
}

const TypeInfo& ResourceFieldLayer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResourceFieldLayer>("ResourceFieldLayer")
                                      .Interface<ResourceLayer>()
                                      .Interface<ResourceField>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
