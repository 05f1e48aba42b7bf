#pragma once

// The items the user may put on the item bar, in their fixed order, and the
// name sets drawn from it. An item's name is also the id of its button in
// the bar's layout template. Built once, on first use; never changes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

struct ItemBarEntry {
    std::string_view Name;
    // The slot width in large mode.
    int32_t Width = 48;
    // Part of the selection a new user starts with.
    bool DefaultShown = false;
};

class ItemBarCatalogue {
public:
    static constexpr std::size_t Count = 33;
    // The positions that the rules single out.
    static constexpr std::size_t FixedFirstPosition = 24;
    static constexpr std::size_t FixedSecondPosition = 13;
    // Older settings lacked the second of these in large mode; it belongs
    // right after the first.
    static constexpr std::size_t MigrationAnchorPosition = 4;
    static constexpr std::size_t MigratedPosition = 5;

    ItemBarCatalogue() = delete;

    static std::span<const ItemBarEntry> Entries();
    // The DefaultShown names, in catalogue order.
    static const std::vector<std::string>& DefaultNames();
    // The first entry of exactly that name.
    static std::optional<ItemBarEntry> Find(std::string_view name);
    static std::string_view NameAt(std::size_t position) { return Entries()[position].Name; }
    static bool IsKnown(std::string_view name) { return Find(name).has_value(); }

    // The two items a large-mode bar always shows, in the order they are
    // added.
    static std::span<const std::string_view> FixedPair();
    // The items a large-mode bar never shows.
    static bool IsLargeModeExclusion(std::string_view name);
    // The items of small mode, in their order.
    static std::span<const std::string_view> SmallModeNames();
};

} // namespace Veltor::Yarv2
