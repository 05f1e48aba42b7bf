#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"

#include "Veltor.Mods.Yarv2/StorageValues/SummaryText.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

std::shared_ptr<const MapSummary>
MapSummary::Create(std::optional<std::string> firstName, std::optional<std::string> secondName,
                   std::vector<std::string> categories, std::optional<std::string> thirdName, int32_t number,
                   Int2Pair pair, IntRect bounds, std::vector<std::shared_ptr<const MapSummaryEntry>> entries,
                   std::vector<PackedCell> cells) {
    CheckRequiredSummaryText(firstName, "firstName");
    CheckRequiredSummaryText(secondName, "secondName");
    CheckSummaryTextList(categories, MaxCategories, "categories");
    CheckRequiredSummaryText(thirdName, "thirdName");
    if (entries.size() > MaxEntries) throw ArgumentOutOfRangeError("entries", "A summary holds at most 63 entries.");
    for (const auto& entry : entries)
        if (!entry) throw ArgumentNullError("entries");
    if (cells.size() > MaxCells) throw ArgumentOutOfRangeError("cells", "A summary holds at most 8 cells.");
    auto summary = std::shared_ptr<MapSummary>(new MapSummary());
    summary->firstName_ = std::move(*firstName);
    summary->secondName_ = std::move(*secondName);
    summary->categories_ = std::move(categories);
    summary->thirdName_ = std::move(*thirdName);
    summary->number_ = number;
    summary->pair_ = pair;
    summary->bounds_ = bounds;
    summary->entries_ = std::move(entries);
    summary->cells_ = std::move(cells);
    return summary;
}

} // namespace Veltor::Yarv2
