#pragma once

// The store's summary of a map: its names, categories, bounds, slots and
// special cells. Made only through Create, which holds it to the limits of
// the summary reader, so that every summary that exists can be written and
// read back.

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

    // ArgumentNullError for an absent name or entry; ArgumentError for a
    // text the summary form cannot carry; ArgumentOutOfRangeError for a list
    // above its limit.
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
};

} // namespace Veltor::Yarv2
