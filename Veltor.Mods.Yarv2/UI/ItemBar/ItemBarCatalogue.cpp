/*
 * Holds one constant table of item bar entries and derives the other name lists from it by
 * position or by the default flag. Derived lists are function-local statics, built on first use
 * and then shared, so the references and spans returned stay valid after the call.
 */
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarCatalogue.h"

#include <algorithm>
#include <array>

namespace Veltor::Yarv2 {

namespace {

// Positions 0 to 12 and 18 to 29 are shown by default.
constexpr std::array<ItemBarEntry, ItemBarCatalogue::Count> Table = {{
    {"deploy", 48, true},         // 0
    {"guard", 48, true},          // 1
    {"stop", 48, true},           // 2
    {"scatter", 48, true},        // 3
    {"attack-move", 48, true},    // 4
    {"force-move", 48, true},     // 5
    {"waypoint", 48, true},       // 6
    {"formation", 48, true},      // 7
    {"stance-attack", 48, true},  // 8
    {"stance-defend", 48, true},  // 9
    {"stance-hold", 48, true},    // 10
    {"select-all", 48, true},     // 11
    {"select-type", 48, true},    // 12
    {"options", 48, false},       // 13
    {"diplomacy", 48, false},     // 14
    {"chat", 48, false},          // 15
    {"statistics", 48, false},    // 16
    {"pause", 48, false},         // 17
    {"repair", 48, true},         // 18
    {"sell", 48, true},           // 19
    {"power", 48, true},          // 20
    {"beacon", 48, true},         // 21
    {"camera-home", 48, true},    // 22
    {"planning", 48, true},       // 23
    {"menu", 48, true},           // 24
    {"group-store", 48, true},    // 25
    {"group-select", 48, true},   // 26
    {"group-add", 48, true},      // 27
    {"group-merge", 48, true},    // 28
    {"next-idle", 48, true},      // 29
    {"previous-idle", 48, false}, // 30
    {"screenshot", 48, false},    // 31
    {"music", 48, false},         // 32
}};

// These are positions in Table, not names, so inserting or moving a row means renumbering both
// lists and the fixed positions in the header. The array sizes must match too: a position left out
// would be filled with 0, which is "deploy".
constexpr std::array<std::size_t, 13> LargeModeExclusions = {6, 7, 8, 9, 10, 12, 19, 20, 21, 22, 26, 27, 28};
// The order matters here, as SmallModeNames keeps it: the list ends with "group-store", "menu",
// "options" (25, 24, 13).
constexpr std::array<std::size_t, 11> SmallModePositions = {0, 1, 2, 3, 4, 5, 18, 23, 25, 24, 13};

template <std::size_t N>
std::array<std::string_view, N> NamesAt(const std::array<std::size_t, N>& positions) {
    std::array<std::string_view, N> names{};
    // The index is not range-checked, so each position must be below the table's Count. The views
    // refer to the names in Table and copy no text.
    for (std::size_t i = 0; i < N; ++i) names[i] = Table[positions[i]].Name;
    return names;
}

} // namespace

std::span<const ItemBarEntry> ItemBarCatalogue::Entries() { return Table; }

const std::vector<std::string>& ItemBarCatalogue::DefaultNames() {
    // Filled once in table order; with the present flags that gives 25 names, 13 from positions 0
    // to 12 and 12 from 18 to 29.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> shown;
        for (const ItemBarEntry& entry : Table)
            if (entry.DefaultShown) shown.emplace_back(entry.Name);
        return shown;
    }();
    return names;
}

std::optional<ItemBarEntry> ItemBarCatalogue::Find(std::string_view name) {
    // Exact, case-sensitive match; the first row wins if a name were repeated, and the caller gets
    // a copy of the entry.
    for (const ItemBarEntry& entry : Table)
        if (entry.Name == name) return entry;
    return std::nullopt;
}

std::span<const std::string_view> ItemBarCatalogue::FixedPair() {
    // Static because the returned span only points at the array, which must outlive the call.
    static const std::array<std::string_view, 2> pair = {Table[FixedFirstPosition].Name,
                                                         Table[FixedSecondPosition].Name};
    return pair;
}

bool ItemBarCatalogue::IsLargeModeExclusion(std::string_view name) {
    static const auto excluded = NamesAt(LargeModeExclusions);
    // A name that is not in the table at all also gives false, so this does not tell whether an
    // item exists.
    return std::find(excluded.begin(), excluded.end(), name) != excluded.end();
}

std::span<const std::string_view> ItemBarCatalogue::SmallModeNames() {
    static const auto names = NamesAt(SmallModePositions);
    return names;
}

} // namespace Veltor::Yarv2
