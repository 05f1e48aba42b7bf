/*
 * Reads the footprint pattern from the rules and describes the configuration's fields to the type
 * system. LoadFootprintCells turns the pattern text and size into the cell map, checking both
 * before it builds anything. From that map come the occupied cells that OccupiedCellsAt answers,
 * and Create builds the runtime component, which keeps a pointer to this configuration and so must
 * not outlive it.
 */
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponent.h"

#include <fmt/format.h>

#include <cctype>
#include <optional>

namespace Veltor::Common {

FootprintCellMap FootprintComponentConfig::LoadFootprintCells(const TextNode& node) {
    // The two defaults fit each other: one character for a 1 x 1 size. A size of 2 x 2 without a
    // pattern fails below, as 1 is not 4.
    std::string pattern = "x";
    if (const TextEntry* entry = node.EntryWithKey(PatternKey)) {
        pattern.clear();
        // Dropping whitespace lets rows be written apart: \"xx xx\" counts as four cells. The cast
        // is needed because isspace is undefined for negative char values.
        for (char c : entry->Node().Value().View())
            if (!std::isspace(static_cast<unsigned char>(c))) pattern.push_back(c);
    }
    CellOffset size(1, 1);
    // The size is read from the node again because this loader is static and cannot see the
    // PatternSize field, which is filled from the same key.
    if (const TextEntry* entry = node.EntryWithKey(SizeKey)) {
        const SharedText& text = entry->Node().Value();
        size = TypedObjectLoader::ParseFieldValueAs<CellOffset>(
            SizeKey, text.HasValue() ? std::optional<std::string_view>(text.View()) : std::nullopt);
    }
    // The product is taken in 64 bits so that a huge size cannot wrap onto
    // the pattern's length.
    const int64_t count = static_cast<int64_t>(size.X) * size.Y;
    // The sides are checked as well as the product, since -2 x -2 would also give 4. The length
    // check is what keeps the unchecked indexing of the pattern below in range.
    if (size.X < 1 || size.Y < 1 || size.X > MaximumPatternSide || size.Y > MaximumPatternSide ||
        count != static_cast<int64_t>(pattern.size()))
        throw ContentError(fmt::format(
            "The footprint pattern '{}' has {} cells, which does not fit the pattern size {} x {} (each side 1..{}).",
            pattern, pattern.size(), size.X, size.Y, MaximumPatternSide));

    FootprintCellMap cells;
    cells.Reserve(pattern.size());
    std::size_t next = 0;
    for (int32_t y = 0; y < size.Y; ++y)
        for (int32_t x = 0; x < size.X; ++x) {
            // The index equals y * width + x, so in a pattern 3 wide, column 0 of row 1 is
            // character 3. Adding in this order fixes the order of later enumerations.
            char c = pattern[next++];
            std::optional<FootprintCellKind> kind = FootprintCellKindOf(c);
            if (!kind) throw ContentError(fmt::format("The footprint pattern holds '{}', which is no cell kind.", c));
            cells.Add(CellOffset(x, y), *kind);
        }
    return cells;
}

std::unique_ptr<Object> FootprintComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FootprintComponent>(context, this);
}

// The requested slot is ignored; each occupied cell is answered with slot 0.
std::vector<std::pair<PackedCell, CellSlot>> FootprintComponentConfig::OccupiedCellsAt(PackedCell cell,
                                                                                       CellSlot) const {
    std::vector<std::pair<PackedCell, CellSlot>> cells;
    for (const auto& [occupied, slot] : OccupiedCellSlots(*this, cell)) cells.emplace_back(occupied, slot);
    return cells;
}

const TypeInfo& FootprintComponentConfig::StaticType() {
    // The loader is tied to Cells by its name, so the text given to CustomLoaderOfKeys must match
    // the one given to Loader.
    static const TypeInfo& info =
        TypeInfo::Describe<FootprintComponentConfig>("FootprintComponentConfig")
            .Base<ComponentConfig>()
            .Interface<SpaceOccupancyInfo>()
            .Field("BuildableTerrain", &FootprintComponentConfig::BuildableTerrain)
            .Field("Cells", &FootprintComponentConfig::Cells,
                   FieldOptions::CustomLoaderOfKeys("LoadFootprintCells", {PatternKey, SizeKey}))
            .Field("AuxiliaryNames", &FootprintComponentConfig::AuxiliaryNames)
            .Field("CompletionSounds", &FootprintComponentConfig::CompletionSounds)
            .Field("PlacementSounds", &FootprintComponentConfig::PlacementSounds)
            .Field("PatternSize", &FootprintComponentConfig::PatternSize)
            .Field("CentreAdjust", &FootprintComponentConfig::CentreAdjust)
            .Field("RequiresProviderInRange", &FootprintComponentConfig::RequiresProviderInRange)
            .Field("PlaceAnywhere", &FootprintComponentConfig::PlaceAnywhere)
            .Field("IgnorePlacementRestrictions", &FootprintComponentConfig::IgnorePlacementRestrictions)
            .Field("RefreshOnAdded", &FootprintComponentConfig::RefreshOnAdded)
            .Field("RefreshOnSecondEvent", &FootprintComponentConfig::RefreshOnSecondEvent)
            .Field("RefreshOnCompletion", &FootprintComponentConfig::RefreshOnCompletion)
            .Loader("LoadFootprintCells", &FootprintComponentConfig::LoadFootprintCells)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
