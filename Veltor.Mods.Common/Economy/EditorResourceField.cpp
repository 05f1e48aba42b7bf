/*
 * Keeps the map editor's view of the resources on a map: the kind and shown density of each cell,
 * and their total value. The map's resource grid is the source of truth. Edits write only to that
 * grid, whose change event leads to UpdateCell, which recalculates the contents, the custom
 * terrain and the total and then raises this field's own event. WorldLoaded must run once the map
 * is filled, to read the kind values and take in the existing cells. In worlds of another kind the
 * field stays empty.
 */
#include "Veltor.Mods.Common/Economy/EditorResourceField.h"

#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Economy/EditorResourceFieldConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceKindDefinition.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

namespace {

constexpr CellOffset Neighbours[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

// Limits a 64-bit sum to the int32 range, so that a huge total stays at the end of the range
// instead of wrapping.
int32_t Saturated(int64_t value) noexcept {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

EditorResourceField::EditorResourceField(const EditorResourceFieldConfig& config, SimulationWorld& world)
    : config_(&config) {
    // UpdateCell indexes this table with whatever kind byte the map holds, so bytes without a
    // configured kind must lead to NoKind.
    kindsByIndex_.fill(NoKind);
    // Leaves map_ and contents_ null; the other methods test for that before they touch the map.
    if (world.Kind() != WorldKind::MapEditing) return;
    GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The editor's resource field needs a world with a map.");
    if (map->Rules() == nullptr) throw NullReferenceError("The editor's resource field needs a map with rules.");
    ResourceFieldLayerConfig::CheckKinds(config.ResourceKinds);
    int16_t position = 0;
    for (const auto& [name, kind] : config.ResourceKinds) {
        // Both tables use the position in configuration order. Kinds with KindIndex 3 and 7, in
        // that order, give kindsByIndex_[3] = 0 and kindsByIndex_[7] = 1, with their terrain
        // indices in slots 0 and 1.
        kindsByIndex_[kind.KindIndex] = position++;
        terrainIndexOfKind_.push_back(ResourceTerrainIndex(map->Rules()->TileSet(), name, kind));
    }
    contents_ = std::make_unique<CellValueGrid<ResourceCellContent>>(*map);
    map_ = map;
    // The handler holds a bare this, and the map may outlive the field. The expired token makes a
    // late call do nothing.
    std::weak_ptr<char> alive = alive_;
    resourcesChangedId_ = map->Resources().AddCellChanged([this, alive](PackedCell cell) {
        if (!alive.expired()) UpdateCell(cell);
    });
}

EditorResourceField::~EditorResourceField() = default;

// The position found here is the index that KindAt and terrainIndexOfKind_ expect. Callers must
// rule out NoKind before using it so.
int32_t EditorResourceField::KindPosition(std::string_view kindName) const {
    if (kindName.empty()) return NoKind;
    const auto& kinds = config_->ResourceKinds;
    for (std::size_t i = 0; i < kinds.Count(); ++i)
        if (kinds.At(i).first == kindName) return static_cast<int32_t>(i);
    return NoKind;
}

const ResourceKindDefinition& EditorResourceField::KindAt(int32_t position) const {
    return config_->ResourceKinds.At(static_cast<std::size_t>(position)).second;
}

void EditorResourceField::WorldLoaded(SimulationWorld& world) {
    if (map_ == nullptr || disposed_) return;
    // The values must be in place before the cells are read, because UpdateCell adds to the total
    // with them. Without an account configuration they stay empty and every cell is worth 0.
    kindValues_ = {};
    if (const ReadOnlyLookup* descriptors = world.EntityDescriptors(); descriptors != nullptr)
        if (const EntityDescriptor* participant =
                descriptors->TryGetValue(std::string(ParticipantObject::EntityDescriptorName)))
            if (const auto* account = participant->GetConfigOrDefault<ResourceAccountConfig>())
                kindValues_ = account->ResourceValues;
    // Densities are worked out from the map's grid, which is already full, so the order of the
    // cells does not affect the result.
    for (PackedCell cell : map_->AllCells()) UpdateCell(cell);
}

int64_t EditorResourceField::ValueOf(const ResourceCellContent& content) const {
    if (!content.HasKind() || content.Density < 1) return 0;
    const int32_t* value = kindValues_.Find(content.KindName);
    return value != nullptr ? int64_t{content.Density} * *value : 0;
}

// Keeps a cell's contents and its custom terrain in step; content without a known kind lifts the
// terrain override.
void EditorResourceField::Store(PackedCell cell, const ResourceCellContent& content) {
    const int32_t position = KindPosition(content.KindName);
    contents_->Set(cell, content);
    map_->CustomTerrain().Set(cell, position == NoKind ? NoOverride
                                                       : terrainIndexOfKind_[static_cast<std::size_t>(position)]);
}

void EditorResourceField::UpdateCell(PackedCell cell) {
    if (map_ == nullptr || disposed_) return;
    const CellValueGrid<CellResource>& resources = map_->Resources();
    if (!resources.Contains(cell) || !contents_->Contains(cell)) return;
    const CellResource resource = resources[cell];
    // A copy, since Store overwrites the grid's entry while the old value is still needed for the
    // total.
    const ResourceCellContent old = (*contents_)[cell];
    ResourceCellContent next;
    if (const int16_t position = kindsByIndex_[resource.Kind]; position != NoKind) {
        const std::string& name = config_->ResourceKinds.At(static_cast<std::size_t>(position)).first;
        next = ResourceCellContent{name, CalculateDensity(ResourceCellContent{name, resource.Density}, cell)};
    }
    // With densities taken from neighbours, a change of the stored amount alone ends here: the
    // counts go by kind, so no neighbour is affected either.
    if (next == old) return;
    // The total moves by the difference and before the event, so a listener that asks for it gets
    // the new value.
    totalValue_ += ValueOf(next) - ValueOf(old);
    Store(cell, next);
    cellChanged_.Raise(cell, next.KindName);

    if (!config_->DensityFromNeighbours) return;
    // A kind that appeared or vanished here changes the count of the cells around it. Their own
    // densities do not feed further counts, so one ring is enough.
    for (CellOffset offset : Neighbours) {
        const PackedCell neighbour = cell + offset;
        if (!contents_->Contains(neighbour)) continue;
        const ResourceCellContent current = (*contents_)[neighbour];
        if (!current.HasKind()) continue;
        const ResourceCellContent changed{current.KindName, CalculateDensity(current, neighbour)};
        if (changed.Density == current.Density) continue;
        totalValue_ += ValueOf(changed) - ValueOf(current);
        // Only the density differs, so the custom terrain set for the kind still holds and Store
        // is not needed.
        contents_->Set(neighbour, changed);
        cellChanged_.Raise(neighbour, changed.KindName);
    }
}

int32_t EditorResourceField::CalculateDensity(const ResourceCellContent& content, PackedCell cell) const {
    if (map_ == nullptr) return 0;
    const int32_t position = KindPosition(content.KindName);
    if (position == NoKind) return 0;
    const ResourceKindDefinition& kind = KindAt(position);
    const CellValueGrid<CellResource>& resources = map_->Resources();
    // The map decides: content naming a kind that the map's cell does not hold has density 0.
    if (!resources.Contains(cell) || resources[cell].Kind != kind.KindIndex) return 0;
    // A stored density of 0 still shows as 1. DensityLimit must be at least 1, as std::clamp needs
    // ordered bounds.
    if (!config_->DensityFromNeighbours) return std::clamp(content.Density, 1, kind.DensityLimit);
    int64_t count = 0;
    for (CellOffset offset : Neighbours) {
        const PackedCell neighbour = cell + offset;
        if (resources.Contains(neighbour) && resources[neighbour].Kind == kind.KindIndex) ++count;
    }
    // Nine, not eight: a fully surrounded cell shows 8/9 of the limit.
    const int64_t v = count * kind.DensityLimit;
    // With a limit of 12, three matching neighbours give 36 / 9 = 4 and eight give 96 / 9 = 10.
    // Products up to 8 give 1, so an occupied cell never shows as empty.
    return v > 8 ? static_cast<int32_t>(v / 9) : 1;
}

// Requires a ramp value of 0, a tile known to the tile set, and a terrain type among those the
// kind allows. What already lies on the cell is not looked at.
bool EditorResourceField::AllowsKindAt(std::string_view kindName, PackedCell cell) const {
    if (map_ == nullptr) return false;
    if (!map_->Ramps().Contains(cell) || map_->Ramps()[cell] != 0) return false;
    const int32_t position = KindPosition(kindName);
    if (position == NoKind || !map_->Tiles().Contains(cell)) return false;
    TerrainTileInfo info;
    const MapTileSet& tileSet = map_->Rules()->TileSet();
    if (!tileSet.TryGetTileInfo(map_->Tiles()[cell], info)) return false;
    const auto& allowed = KindAt(position).AllowedTerrain;
    return allowed.find(std::string(tileSet.TerrainTypeName(info.TerrainTypeIndex))) != allowed.end();
}

bool EditorResourceField::CanAddResource(std::string_view kindName, PackedCell cell, int32_t amount) const {
    if (map_ == nullptr || !map_->Resources().Contains(cell)) return false;
    const int32_t position = KindPosition(kindName);
    if (position == NoKind) return false;
    const ResourceKindDefinition& kind = KindAt(position);
    const CellResource resource = map_->Resources()[cell];
    // For the same kind only the room counts, not the terrain: with a limit of 12 and 10 present,
    // 2 more fit and 3 do not. Another kind is treated as replaced, so the whole amount must fit.
    if (resource.Kind == kind.KindIndex) return int64_t{resource.Density} + amount <= kind.DensityLimit;
    return kind.DensityLimit >= amount && AllowsKindAt(kindName, cell);
}

int32_t EditorResourceField::AddResource(std::string_view kindName, PackedCell cell, int32_t amount) {
    if (map_ == nullptr || disposed_ || !map_->Resources().Contains(cell)) return 0;
    const int32_t position = KindPosition(kindName);
    if (position == NoKind) return 0;
    const ResourceKindDefinition& kind = KindAt(position);
    const CellResource resource = map_->Resources()[cell];
    // Another kind on the cell is overwritten and counts as nothing. Terrain is not tested here;
    // that is left to CanAddResource.
    const int32_t existing = resource.Kind == kind.KindIndex ? resource.Density : 0;
    // The map stores density in one byte, so 255 caps any higher limit. Adding 5 to 10 under a
    // limit of 12 stores 12 and returns 2.
    const int64_t limit = std::min<int64_t>(kind.DensityLimit, std::numeric_limits<uint8_t>::max());
    const auto density = static_cast<int32_t>(std::min<int64_t>(limit, int64_t{existing} + std::max(amount, 0)));
    map_->Resources().Set(cell, CellResource(kind.KindIndex, static_cast<uint8_t>(density)));
    return density - existing;
}

int32_t EditorResourceField::RemoveResource(std::string_view kindName, PackedCell cell, int32_t amount) {
    if (map_ == nullptr || disposed_ || !map_->Resources().Contains(cell)) return 0;
    const int32_t position = KindPosition(kindName);
    if (position == NoKind) return 0;
    const ResourceKindDefinition& kind = KindAt(position);
    const CellResource resource = map_->Resources()[cell];
    if (resource.Kind == 0 || resource.Kind != kind.KindIndex) return 0;
    // A negative amount counts as 0. Removing 8 from 5 empties the cell and returns 5.
    const int64_t remaining = int64_t{resource.Density} - std::max(amount, 0);
    const auto density = static_cast<int32_t>(remaining >= 1 ? remaining : 0);
    // An emptied cell must lose its kind byte as well, or it would still count as occupied and
    // show a density of at least 1.
    map_->Resources().Set(cell,
                          density == 0 ? CellResource() : CellResource(kind.KindIndex, static_cast<uint8_t>(density)));
    return resource.Density - density;
}

void EditorResourceField::ClearResources(PackedCell cell) {
    if (map_ == nullptr || disposed_ || !map_->Resources().Contains(cell)) return;
    map_->Resources().Set(cell, CellResource());
}

ResourceCellContent EditorResourceField::GetResource(PackedCell cell) const {
    if (contents_ == nullptr || !contents_->Contains(cell)) return {};
    return (*contents_)[cell];
}

int32_t EditorResourceField::GetDensityLimit(std::string_view kindName) const {
    if (map_ == nullptr) return 0;
    const int32_t position = KindPosition(kindName);
    return position == NoKind ? 0 : KindAt(position).DensityLimit;
}

bool EditorResourceField::IsCellVisible(PackedCell cell) const { return map_ != nullptr && map_->Contains(cell); }

bool EditorResourceField::TryGetTerrainKind(std::string_view kindName, std::string& terrainKind) const {
    return config_->TryGetTerrainKind(kindName, terrainKind);
}

// The running total is kept in 64 bits and limited only on reading, so later removals still
// subtract from the exact sum.
int32_t EditorResourceField::TotalValue() const noexcept { return Saturated(totalValue_); }

int32_t EditorResourceField::ValueInRegion(const Veltor::CellRegion& region) const {
    if (map_ == nullptr) return 0;
    const CellValueGrid<CellResource>& resources = map_->Resources();
    int64_t sum = 0;
    for (PackedCell cell : region) {
        if (!resources.Contains(cell) || !contents_->Contains(cell)) continue;
        const uint8_t kindByte = resources[cell].Kind;
        if (kindByte == 0 || kindsByIndex_[kindByte] == NoKind) continue;
        const std::string& name = config_->ResourceKinds.At(static_cast<std::size_t>(kindsByIndex_[kindByte])).first;
        const int32_t* value = kindValues_.Find(name);
        if (value == nullptr) continue;
        // Uses the shown density, as the total does, not the amount stored in the map.
        sum += int64_t{*value} * (*contents_)[cell].Density;
    }
    return Saturated(sum);
}

// Edits and updates stop, but map_ and the contents stay, so queries still answer with the last
// state. The custom terrain is left as it is.
void EditorResourceField::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (map_ != nullptr) map_->Resources().RemoveCellChanged(resourcesChangedId_);
}

const TypeInfo& EditorResourceField::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EditorResourceField>("EditorResourceField")
                                      .Interface<ResourceField>()
                                      .Interface<WorldLoadedListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<BrushNameSource>()
                                      .Interface<ResourceLayer>();
    return info;
}

// The bool selects this overload; an int amount selects the other. An occupied cell accepts only
// its own kind, whatever check says, and the density limit plays no part. Without check, an empty
// cell on the map takes any configured kind.
bool EditorResourceField::CanAddResource(std::string_view type, PackedCell cell, bool check) const {
    if (map_ == nullptr || !map_->Contains(cell) || KindPosition(type) == NoKind) return false;
    const ResourceCellContent content = GetResource(cell);
    if (content.HasKind()) return content.KindName == type;
    return !check || AllowsKindAt(type, cell);
}

ResourceCellContents EditorResourceField::ContentsAt(PackedCell cell) const {
    // A copy of the grid's entry, so its name can be moved out without disturbing the grid.
    ResourceCellContent content = GetResource(cell);
    return {std::move(content.KindName), content.Density};
}

std::vector<std::string> EditorResourceField::BrushNames() const {
    std::vector<std::string> names;
    for (const auto& [name, kind] : config_->ResourceKinds) names.push_back(name);
    return names;
}

} // namespace Veltor::Common
