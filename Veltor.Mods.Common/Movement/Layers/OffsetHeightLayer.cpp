/*
 * Builds a movement layer whose cell heights are computed once, in the constructor, and prices
 * getting on and off it for offset-layer movement classes. The config checks its radius while
 * loading; Create then passes the config and the world's map to the layer. A cost question goes
 * from EntryCost or ExitCost to CostFor, which fetches the class's remembered answers and tests
 * the cell with CanUse. The answers are cached by the config's address, so a config must stay in
 * place, with its terrain list unchanged, once it has been asked about.
 */
#include "Veltor.Mods.Common/Movement/Layers/OffsetHeightLayer.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Layers/LayerTerrainIndex.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetHeightLayerConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetLayerMoverConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor::Common {

namespace {

const OffsetLayerMoverConfig& OffsetConfigOf(const TerrainMovementRulesConfig& config) {
    const auto* offset = dynamic_cast<const OffsetLayerMoverConfig*>(&config);
    if (offset == nullptr)
        throw InvalidCastError(fmt::format("The movement class '{}' is no offset layer movement class, so the "
                                           "offset height layer has no costs for it.",
                                           config.Name));
    return *offset;
}

} // namespace

// The terrain lookup sits in the initialiser list, so an unknown terrain type throws before any
// height is computed.
OffsetHeightLayer::OffsetHeightLayer(const GridMap& map, const OffsetHeightLayerConfig& config)
    : map_(&map), heights_(map), terrainIndex_(LayerTerrainIndex(map, config.TerrainType, "the offset height layer")) {
    ComputeHeights(config.HeightOffset, config.SmoothingRadius);
}

// Sets each cell to offset plus UnitsPerLevel times the average level of the square around it.
// Cells outside the map count in neither the sum nor the count, so an edge does not pull the
// average down. With offset -2048 and nine cells of level 2, 18 * 512 / 9 = 1024, so the height is
// -1024.
void OffsetHeightLayer::ComputeHeights(int32_t offset, int32_t radius) {
    const Veltor::CellRegion& all = map_->AllCells();
    const CellValueGrid<uint8_t>& levels = map_->Heights();
    if (map_->IsRectangular()) {
        // The region is a rectangle of cells here, so the sums over each
        // square come from one table of prefix sums; they equal the sums
        // cell by cell exactly.
        const PackedCell first = all.TopLeft(), last = all.BottomRight();
        const int64_t width = last.X() - first.X() + 1, height = last.Y() - first.Y() + 1;
        if (width <= 0 || height <= 0) return;
        // One extra row and column of zeros: at(x, y) holds the sum of the levels in the columns
        // before x and the rows before y, so the first cells need no special case.
        std::vector<int64_t> sums(static_cast<std::size_t>((width + 1) * (height + 1)), 0);
        auto at = [&](int64_t x, int64_t y) -> int64_t& { return sums[static_cast<std::size_t>(y * (width + 1) + x)]; };
        auto cellAt = [&](int64_t x, int64_t y) {
            return PackedCell(static_cast<int32_t>(first.X() + x), static_cast<int32_t>(first.Y() + y));
        };
        for (int64_t y = 0; y < height; ++y)
            for (int64_t x = 0; x < width; ++x)
                at(x + 1, y + 1) = levels[cellAt(x, y)] + at(x, y + 1) + at(x + 1, y) - at(x, y);
        const int64_t r = radius;
        for (int64_t y = 0; y < height; ++y)
            for (int64_t x = 0; x < width; ++x) {
                // Clips the square to the map. With width 10 and radius 2, x = 0 gives columns 0
                // to 2, so a corner cell averages 3 * 3 = 9 cells.
                const int64_t x0 = std::max<int64_t>(x - r, 0), x1 = std::min<int64_t>(x + r, width - 1);
                const int64_t y0 = std::max<int64_t>(y - r, 0), y1 = std::min<int64_t>(y + r, height - 1);
                // A negative radius covers no cells; the zero count makes Divide throw instead of
                // the table being read at crossed bounds.
                const int64_t count = r < 0 ? 0 : (x1 - x0 + 1) * (y1 - y0 + 1);
                const int64_t sum = r < 0 ? 0 : at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0);
                // Multiplying before dividing keeps fractions of a level: levels 1 and 2 average
                // to 768, not 512.
                heights_.Set(cellAt(x, y), offset + static_cast<int32_t>(Divide<int64_t>(sum * UnitsPerLevel, count)));
            }
        return;
    }
    // No cell lies further away than the map is wide and high, so a larger
    // radius visits nothing more.
    const auto reach = static_cast<int32_t>(std::min<int64_t>(radius, 2 * (int64_t{map_->Width()} + map_->Height())));
    for (PackedCell cell : all) {
        int64_t sum = 0, count = 0;
        for (int32_t dy = -reach; dy <= reach; ++dy)
            for (int32_t dx = -reach; dx <= reach; ++dx) {
                const PackedCell near = cell.Add(CellOffset(dx, dy));
                // The region is no plain rectangle of cells here, so each neighbour is tested by
                // itself.
                if (!all.Contains(near)) continue;
                sum += levels[near];
                ++count;
            }
        heights_.Set(cell, offset + static_cast<int32_t>(Divide<int64_t>(sum * UnitsPerLevel, count)));
    }
}

bool OffsetHeightLayer::IsEnabledFor(const TerrainMovementRulesConfig& config) const {
    return dynamic_cast<const OffsetLayerMoverConfig*>(&config) != nullptr;
}

Int3Position OffsetHeightLayer::CellCentre(PackedCell cell) const {
    const Int3Position centre = map_->CellCentre(cell);
    return Int3Position(centre.X, centre.Y, heights_[cell]);
}

// A position in the table is a terrain index, because TerrainTypeNames lists the names in index
// order. An empty LayerTerrainTypes marks every type usable.
const std::vector<uint8_t>& OffsetHeightLayer::UsableTerrain(const OffsetLayerMoverConfig& config) const {
    if (const auto* known = usableTerrain_.Find(&config)) return **known;
    auto usable = std::make_shared<std::vector<uint8_t>>();
    for (const std::string& name : TerrainTypeNames(*map_))
        usable->push_back(config.LayerTerrainTypes.empty() || config.LayerTerrainTypes.contains(name) ? 1 : 0);
    return *usableTerrain_.Add(&config, std::move(usable));
}

bool OffsetHeightLayer::CanUse(PackedCell cell, const OffsetLayerMoverConfig& config,
                               const std::vector<uint8_t>& usable) const {
    // Terrain and ramps are looked up on the ground, so the layer byte is dropped. Entry can thus
    // pass a layer cell and exit a ground cell and get the same answer.
    const PackedCell ground(cell.X(), cell.Y(), 0);
    if (!config.LayerTerrainTypes.empty()) {
        // A terrain index the tile set does not list has no name to be listed.
        const uint8_t terrain = map_->TerrainTypeIndexOfCell(ground);
        if (terrain >= usable.size() || usable[terrain] == 0) return false;
    }
    return config.LayerRampsAllowed || map_->Ramps()[ground] == 0;
}

bool OffsetHeightLayer::CanUseCell(PackedCell cell, const OffsetLayerMoverConfig& config) const {
    return CanUse(cell, config, UsableTerrain(config));
}

const OffsetHeightLayer::ClassAnswers& OffsetHeightLayer::AnswersFor(const TerrainMovementRulesConfig& config) const {
    if (lastClass_.Asked != &config) {
        // Throws for a class of another kind before lastClass_ is written, so the earlier answers
        // stay intact.
        const OffsetLayerMoverConfig& offset = OffsetConfigOf(config);
        lastClass_ = ClassAnswers{&config, &offset, &UsableTerrain(offset)};
    }
    return lastClass_;
}

// The cap comes before the cast: a LayerCost of 40000 cast straight to int16_t would become
// -25536.
int16_t OffsetHeightLayer::CostFor(const TerrainMovementRulesConfig& config, PackedCell cell) const {
    const ClassAnswers& answers = AnswersFor(config);
    const OffsetLayerMoverConfig& offset = *answers.Offset;
    if (!CanUse(cell, offset, *answers.Usable)) return NoPassage;
    // A cost beyond the impassable one would read as a negative step cost.
    return static_cast<int16_t>(std::min<uint16_t>(offset.LayerCost, static_cast<uint16_t>(NoPassage)));
}

int16_t OffsetHeightLayer::EntryCost(const TerrainMovementRulesConfig& config, PackedCell layerCell) const {
    return CostFor(config, layerCell);
}

int16_t OffsetHeightLayer::ExitCost(const TerrainMovementRulesConfig& config, PackedCell groundCell) const {
    return CostFor(config, groundCell);
}

const TypeInfo& OffsetHeightLayer::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<OffsetHeightLayer>("OffsetHeightLayer").Interface<CustomMovementLayer>();
    return info;
}

// A missing key gives 2, the value the field also starts with, so the two must change together. A
// radius of 0 is allowed and averages just the cell itself.
int32_t OffsetHeightLayerConfig::LoadSmoothingRadius(const TextNode& node) {
    const TextEntry* entry = node.EntryWithKey("SmoothingRadius");
    if (entry == nullptr) return 2;
    const std::string_view text = entry->Node().Value().View();
    int32_t value = 0;
    if (!InvariantText::TryParseInt32(text, value))
        throw ContentError(fmt::format("The offset height layer's SmoothingRadius is not a number: '{}'.", text));
    if (value < 0)
        throw ContentError(fmt::format("The offset height layer's SmoothingRadius must be at least 0, not {}.", value));
    return value;
}

std::unique_ptr<Object> OffsetHeightLayerConfig::Create(EntityInitContext& context) const {
    const GridMap* map = context.World().Map();
    if (map == nullptr) throw NullReferenceError("The offset height layer needs a world with a map.");
    return std::make_unique<OffsetHeightLayer>(*map, *this);
}

const TypeInfo& OffsetHeightLayerConfig::StaticType() {
    using C = OffsetHeightLayerConfig;
    // The loader's name appears both in the field's options and in its own registration; the two
    // strings must match.
    static const TypeInfo& info =
        TypeInfo::Describe<C>("OffsetHeightLayerConfig")
            .Base<ComponentConfig>()
            .Field("TerrainType", &C::TerrainType)
            .Field("HeightOffset", &C::HeightOffset)
            .Field("SmoothingRadius", &C::SmoothingRadius,
                   FieldOptions::CustomLoaderOfKeys("LoadSmoothingRadius", {"SmoothingRadius"}))
            .Loader("LoadSmoothingRadius", &C::LoadSmoothingRadius)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
