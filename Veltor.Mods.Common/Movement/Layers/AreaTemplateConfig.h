#pragma once

// One footprint section of the world's footprint section layer, declared on
// the world's definition: a rectangle of Dimensions cells from Origin,
// described row by row by a footprint text in which '_' marks a cell of the
// section and 'o' a section cell where movers get on and off (blanks and
// line breaks take no position). Other rules read the 'o' cells of a
// section as its entrances.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/Generator.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class AreaTemplateConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    static constexpr char SectionCell = '_';
    static constexpr char EntryCell = 'o';
    static constexpr std::string_view DefaultFootprint = "o";

    std::string Footprint{DefaultFootprint};
    std::string TerrainType;
    PackedCell Origin;
    uint8_t Height = 0;
    // Columns and rows of the footprint.
    Int2Pair Dimensions{1, 1};

    // The cells whose footprint character is `mark`, row by row, computed
    // while the sequence is walked. ContentError naming the section when the
    // footprint runs out of characters before the sequence reaches its end.
    static Generator<PackedCell> CellsMarked(const AreaTemplateConfig& section, char mark);
    // The '_' cells, then the 'o' cells.
    static Generator<PackedCell> LayerCells(const AreaTemplateConfig& section);
    static Generator<PackedCell> EntryCells(const AreaTemplateConfig& section);

    // ContentError naming the section (and owner) when the footprint has
    // fewer non-blank characters than Dimensions cover, negative Dimensions,
    // or cells past the largest cell coordinate (they would wrap around).
    void CheckFootprint(std::string_view owner) const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    // A LayerAreaMark: the layer reads the section when the world loads.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
