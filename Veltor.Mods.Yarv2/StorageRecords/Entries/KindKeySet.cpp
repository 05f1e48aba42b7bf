#include "Veltor.Mods.Yarv2/StorageRecords/Entries/KindKeySet.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/ListChecks.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

namespace Veltor::Yarv2 {

std::shared_ptr<const KindKeySet> KindKeySet::Create(const std::vector<ItemKind>& kinds,
                                                     const std::vector<std::string>& keys,
                                                     std::shared_ptr<const void> payload) {
    auto set = std::shared_ptr<KindKeySet>(new KindKeySet());
    set->kinds_ = ValidateKindList(kinds, "kinds", false, false);
    if (std::any_of(set->kinds_.begin(), set->kinds_.end(),
                    [](ItemKind k) { return k == ItemKind::Item0 || k == ItemKind::Item4; }))
        throw ArgumentError("Kinds 0 and 4 are never part of a kind set.", "kinds");
    set->keys_ = RecordChecks::RequireSortedKeys(keys, "keys");
    if (!payload) throw ArgumentNullError("payload");
    if (set->kinds_.empty() && set->keys_.empty())
        throw ArgumentError("A kind set names at least one kind or key.", "kinds");
    set->payload_ = std::move(payload);
    return set;
}

std::size_t KindKeySet::Hash() const noexcept {
    return RecordHash("KindKeySet").Add(kinds_).Add(keys_).Add(std::hash<const void*>{}(payload_.get())).Value();
}

std::string KindKeySet::ToString() const {
    std::vector<int32_t> kinds;
    for (ItemKind k : kinds_) kinds.push_back(static_cast<int32_t>(k));
    return fmt::format("KindKeySet {{ Kinds = [{}], Keys = [{}] }}", fmt::join(kinds, ", "), fmt::join(keys_, ", "));
}

} // namespace Veltor::Yarv2
