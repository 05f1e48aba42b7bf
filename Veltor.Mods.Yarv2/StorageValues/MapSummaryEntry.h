#pragma once

// One slot of a map summary: its texts, flags, colour, cell, numbers and
// two text lists, checked whole when it is made. The lists name other
// entries of the same summary, which the summary checks; the entry itself
// keeps them unique and in byte order.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class MapSummaryEntry {
public:
    // The summary reader's bound on each list.
    static constexpr size_t MaxListTexts = 63;
    // The cell of an entry that has none; its layer byte keeps it apart from
    // every cell a summary accepts.
    static constexpr PackedCell NoCell{-1};

    // The store's text checks (ArgumentNullError for an absent first text,
    // ArgumentError or ArgumentOutOfRangeError for a text it cannot keep);
    // ArgumentOutOfRangeError for a list of more than 63 texts, ArgumentError
    // for a list holding a text twice or twice ignoring case. The lists are
    // kept sorted by their UTF-8 bytes.
    static std::shared_ptr<const MapSummaryEntry>
    Create(std::optional<std::string> firstText, std::optional<std::string> secondText,
           std::optional<std::string> thirdText, std::optional<std::string> fourthText, std::array<bool, 7> flags,
           std::optional<std::string> fifthText, bool eighthFlag, uint32_t colour, PackedCell cell,
           std::array<std::optional<int32_t>, 3> numbers, std::vector<std::string> firstList,
           std::vector<std::string> secondList);

    const std::optional<std::string>& FirstText() const noexcept { return firstText_; }
    const std::optional<std::string>& SecondText() const noexcept { return secondText_; }
    const std::optional<std::string>& ThirdText() const noexcept { return thirdText_; }
    const std::optional<std::string>& FourthText() const noexcept { return fourthText_; }
    const std::array<bool, 7>& Flags() const noexcept { return flags_; }
    const std::optional<std::string>& FifthText() const noexcept { return fifthText_; }
    bool EighthFlag() const noexcept { return eighthFlag_; }
    // Alpha in bits 31..24, red 23..16, green 15..8, blue 7..0.
    uint32_t Colour() const noexcept { return colour_; }
    PackedCell Cell() const noexcept { return cell_; }
    const std::array<std::optional<int32_t>, 3>& Numbers() const noexcept { return numbers_; }
    const std::vector<std::string>& FirstList() const noexcept { return firstList_; }
    const std::vector<std::string>& SecondList() const noexcept { return secondList_; }
    bool HasCell() const noexcept { return cell_ != NoCell; }

    // The first text, the present second to fifth texts, then both lists,
    // in that order: what counts against a summary's text budget.
    std::vector<std::string_view> GetTexts() const;

private:
    MapSummaryEntry() = default;

    std::optional<std::string> firstText_;
    std::optional<std::string> secondText_;
    std::optional<std::string> thirdText_;
    std::optional<std::string> fourthText_;
    std::array<bool, 7> flags_{};
    std::optional<std::string> fifthText_;
    bool eighthFlag_ = false;
    uint32_t colour_ = 0;
    PackedCell cell_;
    std::array<std::optional<int32_t>, 3> numbers_{};
    std::vector<std::string> firstList_;
    std::vector<std::string> secondList_;
};

} // namespace Veltor::Yarv2
