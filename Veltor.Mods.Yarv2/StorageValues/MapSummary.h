#pragma once

// The store's summary of a map: its names, categories, grid type (Number),
// size (Pair), bounds, slots and special cells. Made only through Create,
// which holds it to every limit of the summary reader, so that every
// summary that exists can be written and read back, and a stored summary
// that breaks a rule raises instead of producing an object.

#include "Veltor.Mods.Yarv2/StorageValues/MapSummaryEntry.h"

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class MapSummary {
public:
    static constexpr size_t MaxCategories = 64;
    static constexpr size_t MaxEntries = 63;
    static constexpr size_t MaxCells = 8;
    static constexpr int32_t MaxSide = 512;
    static constexpr int64_t MaxBoundsArea = 0x40000;
    static constexpr int64_t MaxTexts = 262144;
    static constexpr int64_t MaxTextBytes = 0x800000;

    // In this order, the first failure raising: the three names and the
    // categories (the store's text checks; categories unique, kept in their
    // order); the entries (at most 63, none absent, no two names equal
    // exactly or ignoring case), then sorted by name; the grid type (0 or 1),
    // the size (1..512 each way), the bounds (inside the size, at most
    // 262144 cells), the cells (at most 8, unique) and every cell of the
    // summary and of its entries (ground layer, on grid type 1 X >= Y, its
    // map coordinate inside the bounds); every name an entry's lists give is
    // an entry's name; at most 262144 texts and 8388608 UTF-8 bytes of text
    // in all. Range violations are ArgumentOutOfRangeError, the others
    // ArgumentError, each naming the parameter.
    static std::shared_ptr<const MapSummary>
    Create(std::optional<std::string> firstName, std::optional<std::string> secondName,
           std::vector<std::string> categories, std::optional<std::string> thirdName, int32_t number, Int2Pair pair,
           IntRect bounds, std::vector<std::shared_ptr<const MapSummaryEntry>> entries, std::vector<PackedCell> cells);

    const std::string& FirstName() const noexcept { return firstName_; }
    const std::string& SecondName() const noexcept { return secondName_; }
    const std::vector<std::string>& Categories() const noexcept { return categories_; }
    const std::string& ThirdName() const noexcept { return thirdName_; }
    int32_t Number() const noexcept { return number_; }
    Int2Pair Pair() const noexcept { return pair_; }
    IntRect Bounds() const noexcept { return bounds_; }
    const std::vector<std::shared_ptr<const MapSummaryEntry>>& Entries() const noexcept { return entries_; }
    const std::vector<PackedCell>& Cells() const noexcept { return cells_; }
    // The entries whose second flag is set.
    int32_t FlaggedEntryCount() const noexcept { return flaggedEntryCount_; }

private:
    MapSummary() = default;

    std::string firstName_;
    std::string secondName_;
    std::vector<std::string> categories_;
    std::string thirdName_;
    int32_t number_ = 0;
    Int2Pair pair_{};
    IntRect bounds_;
    std::vector<std::shared_ptr<const MapSummaryEntry>> entries_;
    std::vector<PackedCell> cells_;
    int32_t flaggedEntryCount_ = 0;
};

} // namespace Veltor::Yarv2
