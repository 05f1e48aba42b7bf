/*
 * Turns a footprint text into map cells and checks that the text and rectangle fit together.
 * Blanks are dropped first, then the remaining characters are matched to cells row by row, so the
 * character at index y * Dimensions.X + x describes the cell at offset (x, y). CheckFootprint runs
 * when the rule set is loaded, whereas the cell sequences read the footprint anew each time they
 * are walked.
 */
#include "Veltor.Mods.Common/Movement/Layers/AreaTemplateConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Layers/LayerAreaMark.h"

#include <fmt/format.h>

#include <cstdint>
#include <vector>

namespace Veltor::Common {

namespace {

bool IsBlank(unsigned char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One entry per character of the footprint, blanks left out. A character
// beyond ASCII is its lead byte, which never equals a mark.
std::vector<char> FootprintCharacters(std::string_view footprint) {
    std::vector<char> characters;
    for (char c : footprint) {
        const auto byte = static_cast<unsigned char>(c);
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte character
        // such as 0xC3 0xA9 takes one position, not two.
        if (IsBlank(byte) || (byte & 0xC0u) == 0x80u) continue;
        characters.push_back(c);
    }
    return characters;
}

std::string SectionName(const AreaTemplateConfig& section) {
    return section.InstanceName.empty() ? std::string("the footprint section")
                                        : fmt::format("the footprint section '{}'", section.InstanceName);
}

int64_t CellCount(const AreaTemplateConfig& section) noexcept {
    // Both factors are widened before multiplying, since 65536 x 65536 would not fit in 32 bits.
    return static_cast<int64_t>(section.Dimensions.X) * static_cast<int64_t>(section.Dimensions.Y);
}

} // namespace

// The section is held by reference and must outlive the walk. With Dimensions 3 x 2 and the
// footprint "o__ __o", the mark 'o' matches indexes 0 and 5, giving the offsets (0, 0) and (2, 1).
Generator<PackedCell> AreaTemplateConfig::CellsMarked(const AreaTemplateConfig& section, char mark) {
    const std::vector<char> characters = FootprintCharacters(section.Footprint);
    std::size_t index = 0;
    for (int32_t y = 0; y < section.Dimensions.Y; ++y)
        for (int32_t x = 0; x < section.Dimensions.X; ++x) {
            // The test comes before each read, so a short footprint throws only when the walk
            // reaches the first uncovered cell; cells yielded earlier have already reached the
            // caller.
            if (index >= characters.size())
                throw ContentError(fmt::format("The footprint of {} has {} characters for {} x {} cells.",
                                               SectionName(section), characters.size(), section.Dimensions.X,
                                               section.Dimensions.Y));
            if (characters[index++] == mark) co_yield section.Origin.Add(CellOffset(x, y));
        }
}

Generator<PackedCell> AreaTemplateConfig::LayerCells(const AreaTemplateConfig& section) {
    // Two full passes over the footprint are what put the section cells ahead of the entry cells.
    for (PackedCell cell : CellsMarked(section, SectionCell)) co_yield cell;
    for (PackedCell cell : CellsMarked(section, EntryCell)) co_yield cell;
}

Generator<PackedCell> AreaTemplateConfig::EntryCells(const AreaTemplateConfig& section) {
    return CellsMarked(section, EntryCell);
}

void AreaTemplateConfig::CheckFootprint(std::string_view owner) const {
    // Negative dimensions are refused first, because two of them would multiply to a positive cell
    // count below.
    if (Dimensions.X < 0 || Dimensions.Y < 0)
        throw ContentError(fmt::format("{} of '{}' has negative dimensions {} x {}.", SectionName(*this), owner,
                                       Dimensions.X, Dimensions.Y));
    // The last column is Origin.X + Dimensions.X - 1: from X 10 with 4 columns it is 13. The
    // 64-bit sum cannot overflow before the comparison.
    if (int64_t{Origin.X()} + Dimensions.X - 1 > LargestCellCoordinate ||
        int64_t{Origin.Y()} + Dimensions.Y - 1 > LargestCellCoordinate)
        throw ContentError(fmt::format("{} of '{}' from {} with dimensions {} x {} runs past the largest cell "
                                       "coordinate {}.",
                                       SectionName(*this), owner, Origin.ToString(), Dimensions.X, Dimensions.Y,
                                       LargestCellCoordinate));
    const std::size_t characters = FootprintCharacters(Footprint).size();
    // Only a shortage is an error; surplus characters are accepted and no walk reads them.
    if (static_cast<int64_t>(characters) < CellCount(*this))
        throw ContentError(fmt::format("The footprint of {} of '{}' has {} characters for {} x {} cells.",
                                       SectionName(*this), owner, characters, Dimensions.X, Dimensions.Y));
}

void AreaTemplateConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) { CheckFootprint(owner.Name); }

std::unique_ptr<Object> AreaTemplateConfig::Create(EntityInitContext&) const {
    return std::make_unique<LayerAreaMark>(*this);
}

const TypeInfo& AreaTemplateConfig::StaticType() {
    using C = AreaTemplateConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AreaTemplateConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("Footprint", &C::Footprint)
                                      .Field("TerrainType", &C::TerrainType)
                                      .Field("Origin", &C::Origin)
                                      .Field("Height", &C::Height)
                                      .Field("Dimensions", &C::Dimensions)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
