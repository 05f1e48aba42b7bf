#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/KindLayout.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/LayoutCheck.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor::Yarv2 {

std::shared_ptr<const KindLayout> KindLayout::Create(PlanMode kind, const std::optional<Entries>& entries) {
    if (!IsDefined(kind)) throw ArgumentOutOfRangeError("kind", "The layout kind is not a defined kind.");
    if (!entries || std::any_of(entries->begin(), entries->end(), [](const auto& entry) { return !entry; }))
        throw ArgumentError("A layout needs its entries, none of them absent.", "entries");
    const std::vector<LayoutTableEntry> table = LayoutCheck::EntryTable(kind);
    if (entries->size() != table.size())
        throw ArgumentError("A layout holds exactly the entries of its kind's table.", "entries");
    for (std::size_t i = 0; i < table.size(); ++i) {
        const LayoutEntry& entry = *(*entries)[i];
        if (entry.Category() != table[i].Category || entry.Name() != table[i].Name ||
            entry.TargetName() != table[i].Name || !entry.IsRequired())
            throw ArgumentError("A layout's entry is not the one its kind's table has in that place.", "entries");
    }
    return std::shared_ptr<const KindLayout>(new KindLayout(kind, *entries));
}

} // namespace Veltor::Yarv2
