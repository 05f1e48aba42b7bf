#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"

#include "Veltor.Mods.Yarv2/StorageValues/StoredText.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"

#include <algorithm>
#include <array>
#include <set>

namespace Veltor::Yarv2 {

namespace {

using SummaryEntryList = std::vector<std::shared_ptr<const MapSummaryEntry>>;

std::vector<std::string> SummaryCategories(std::vector<std::string> categories) {
    return ValidateTexts(std::move(categories), static_cast<int32_t>(MapSummary::MaxCategories), "categories", false);
}

// True when two of the names are equal ignoring case (names equal exactly
// are too). Printable ASCII without capitals is its own folding, so such
// names are compared as they are, without folded copies.
bool HasTwinNames(const SummaryEntryList& entries, std::size_t count) {
    const bool ownFolding =
        std::all_of(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count), [](const auto& entry) {
            const std::string& name = *entry->FirstText();
            return std::all_of(name.begin(), name.end(),
                               [](char c) { return c >= 0x20 && c < 0x7F && !(c >= 'A' && c <= 'Z'); });
        });
    if (ownFolding) {
        std::vector<std::string_view> names;
        names.reserve(count);
        for (std::size_t i = 0; i < count; ++i) names.push_back(*entries[i]->FirstText());
        // Stored entries come in order: names that rise throughout hold no twins.
        if (std::adjacent_find(names.begin(), names.end(), [](std::string_view a, std::string_view b) {
                return CompareEncodedOrdinal(a, b) >= 0;
            }) == names.end())
            return false;
        std::sort(names.begin(), names.end());
        return std::adjacent_find(names.begin(), names.end()) != names.end();
    }
    std::vector<std::string> folded;
    folded.reserve(count);
    for (std::size_t i = 0; i < count; ++i) folded.push_back(FoldCaseInvariant(*entries[i]->FirstText()));
    std::sort(folded.begin(), folded.end());
    return std::adjacent_find(folded.begin(), folded.end()) != folded.end();
}

SummaryEntryList SortedSummaryEntries(SummaryEntryList entries) {
    if (entries.size() > MapSummary::MaxEntries)
        throw ArgumentOutOfRangeError("entries", "A summary holds at most 63 entries.");
    // The entries are taken in order: a twin before the first absent entry
    // is reported as a twin, the absent entry otherwise.
    const auto absent = std::find(entries.begin(), entries.end(), nullptr);
    if (HasTwinNames(entries, static_cast<std::size_t>(absent - entries.begin())))
        throw ArgumentError("Two summary entries have the same name, or names differing only in case.", "entries");
    if (absent != entries.end()) throw ArgumentError("A summary entry cannot be absent.", "entries");
    auto byName = [](const auto& a, const auto& b) {
        return CompareEncodedOrdinal(*a->FirstText(), *b->FirstText()) < 0;
    };
    // Stored entries come in order already.
    if (!std::is_sorted(entries.begin(), entries.end(), byName))
        std::stable_sort(entries.begin(), entries.end(), byName);
    return entries;
}

void CheckSummaryCell(PackedCell cell, int32_t gridType, const IntRect& bounds, const char* paramName) {
    if (cell.Layer() != 0 || (gridType == 1 && cell.X() < cell.Y()))
        throw ArgumentError("The summary cell is not a ground cell of its grid.", paramName);
    MapCoord at = cell.ToMapCoord(gridType);
    if (!bounds.Contains(at.U, at.V)) throw ArgumentError("The summary cell lies outside the map's bounds.", paramName);
}

void CheckSummaryGeometry(int32_t gridType, Int2Pair size, const IntRect& bounds, const std::vector<PackedCell>& cells,
                          const SummaryEntryList& entries) {
    if (gridType != 0 && gridType != 1) throw ArgumentOutOfRangeError("number", "The grid type is 0 or 1.");
    if (size.X < 1 || size.X > MapSummary::MaxSide || size.Y < 1 || size.Y > MapSummary::MaxSide)
        throw ArgumentOutOfRangeError("pair", "A map is 1 to 512 cells each way.");
    // 64-bit sums: the bounds' fields are any 32-bit values.
    const int64_t right = int64_t{bounds.X} + bounds.Width;
    const int64_t bottom = int64_t{bounds.Y} + bounds.Height;
    if (bounds.X < 0 || bounds.Y < 0 || bounds.Width < 1 || bounds.Height < 1 || right > size.X || bottom > size.Y ||
        int64_t{bounds.Width} * bounds.Height > MapSummary::MaxBoundsArea)
        throw ArgumentOutOfRangeError("bounds", "The bounds lie outside the map or cover too many cells.");
    if (cells.size() > MapSummary::MaxCells) throw ArgumentOutOfRangeError("cells", "A summary holds at most 8 cells.");
    std::set<int32_t> seen;
    for (PackedCell cell : cells) {
        CheckSummaryCell(cell, gridType, bounds, "cells");
        if (!seen.insert(cell.Bits()).second) throw ArgumentError("The summary names a cell twice.", "cells");
    }
    for (const auto& entry : entries)
        if (entry->HasCell()) CheckSummaryCell(entry->Cell(), gridType, bounds, "entries");
}

// The entries are sorted by their names and each entry's lists by their
// texts, both by CompareEncodedOrdinal, so one walk along the names checks a
// whole list; each name's and each text's leading word is worked out once.
void CheckSummaryReferences(const SummaryEntryList& entries) {
    const std::size_t count = entries.size(); // at most MaxEntries, checked when they were sorted
    std::array<std::string_view, MapSummary::MaxEntries> names;
    std::array<uint64_t, MapSummary::MaxEntries> prefixes;
    for (std::size_t i = 0; i < count; ++i) {
        names[i] = *entries[i]->FirstText();
        prefixes[i] = EncodedOrderPrefix(names[i]);
    }
    for (const auto& entry : entries)
        for (const auto* list : {&entry->FirstList(), &entry->SecondList()}) {
            std::size_t name = 0;
            for (const std::string& text : *list) {
                // A list often names the entries in their order: the next name first.
                const uint64_t prefix = EncodedOrderPrefix(text);
                int order = -1;
                while (name < count && (order = CompareEncodedOrdinal(names[name], prefixes[name], text, prefix)) < 0)
                    ++name;
                if (name == count || order != 0)
                    throw ArgumentError("A summary entry names an entry the summary does not hold.", "entries");
                ++name;
            }
        }
}

// Counts as it goes, so that a summary far over the budget is refused as
// soon as it passes it. Every text was checked as UTF-8 already, so its
// encoded length is its size.
class SummaryTextBudget {
public:
    void Add(std::string_view text) {
        ++count_;
        if (__builtin_add_overflow(bytes_, static_cast<int64_t>(text.size()), &bytes_) ||
            count_ > MapSummary::MaxTexts || bytes_ > MapSummary::MaxTextBytes)
            throw ArgumentError("The map summary holds too much text.", "entries");
    }
    // A whole list at once: its sizes are summed first, as both counts only
    // grow, a list takes the budget past its end exactly when some text of it
    // does.
    void AddAll(const std::vector<std::string>& texts) {
        int64_t listBytes = 0;
        for (const std::string& text : texts) listBytes += static_cast<int64_t>(text.size());
        count_ += static_cast<int64_t>(texts.size());
        if (__builtin_add_overflow(bytes_, listBytes, &bytes_) || count_ > MapSummary::MaxTexts ||
            bytes_ > MapSummary::MaxTextBytes)
            throw ArgumentError("The map summary holds too much text.", "entries");
    }

private:
    int64_t count_ = 0;
    int64_t bytes_ = 0;
};

} // namespace

std::shared_ptr<const MapSummary>
MapSummary::Create(std::optional<std::string> firstName, std::optional<std::string> secondName,
                   std::vector<std::string> categories, std::optional<std::string> thirdName, int32_t number,
                   Int2Pair pair, IntRect bounds, std::vector<std::shared_ptr<const MapSummaryEntry>> entries,
                   std::vector<PackedCell> cells) {
    RequireText(firstName, "firstName");
    RequireText(secondName, "secondName");
    RequireText(thirdName, "thirdName");
    categories = SummaryCategories(std::move(categories));
    entries = SortedSummaryEntries(std::move(entries));
    CheckSummaryGeometry(number, pair, bounds, cells, entries);
    CheckSummaryReferences(entries);
    SummaryTextBudget budget;
    for (const auto* name : {&firstName, &secondName, &thirdName}) budget.Add(**name);
    budget.AddAll(categories);
    for (const auto& entry : entries) {
        budget.Add(*entry->FirstText());
        for (const auto* text : {&entry->SecondText(), &entry->ThirdText(), &entry->FourthText(), &entry->FifthText()})
            if (*text) budget.Add(**text);
        budget.AddAll(entry->FirstList());
        budget.AddAll(entry->SecondList());
    }

    auto summary = std::shared_ptr<MapSummary>(new MapSummary());
    summary->firstName_ = std::move(*firstName);
    summary->secondName_ = std::move(*secondName);
    summary->categories_ = std::move(categories);
    summary->thirdName_ = std::move(*thirdName);
    summary->number_ = number;
    summary->pair_ = pair;
    summary->bounds_ = bounds;
    summary->flaggedEntryCount_ = static_cast<int32_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& entry) { return entry->Flags()[1]; }));
    summary->entries_ = std::move(entries);
    summary->cells_ = std::move(cells);
    return summary;
}

} // namespace Veltor::Yarv2
