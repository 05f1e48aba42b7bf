#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ContentBundle.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ReferenceIdentityComparer.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

namespace Veltor::Yarv2 {

namespace {

constexpr int32_t CategoryCount = 5;

std::string_view StoreName(int index) { return WellKnownEntryName::All()[static_cast<size_t>(index)].Name; }

bool IsBadStatus(ItemKind category, const StatusTriple& status) {
    return !ContentBundle::IsAllowedCategoryState(category, status) || status.Phase() != EntryPhase::Phase0 ||
           (status.State() != EntryState::Failed && status.Code() != ResultCode::None);
}

} // namespace

bool ContentBundle::IsAllowedCategoryState(ItemKind category, const StatusTriple& status) noexcept {
    const int32_t state = static_cast<int32_t>(status.State());
    switch (category) {
    case ItemKind::Item0:
    case ItemKind::Item2: return state == 0 || state == 1 || state == 3;
    case ItemKind::Item1:
    case ItemKind::Item3: return state == 0 || state == 1 || state == 2;
    case ItemKind::Item4: return state == 0 || state == 2;
    }
    return false;
}

bool ContentBundle::IsExpectedAbsence(ItemKind category, const StorageResult& result) noexcept {
    const int32_t kind = static_cast<int32_t>(result.Kind());
    const int32_t code = static_cast<int32_t>(result.Code());
    if (!result.Subject()) return false;
    const std::string_view subject = *result.Subject();
    const bool missing = code == 7 || code == 12;
    const bool missingOrAbsent = missing || code == 13;
    const auto named = [&](std::initializer_list<int> indices) {
        return std::any_of(indices.begin(), indices.end(), [&](int index) { return subject == StoreName(index); });
    };
    switch (category) {
    case ItemKind::Item0:
        if (kind == 14) return missing && named({0, 1});
        if (kind == 15) return code == 13 && named({1});
        if (kind == 16) return missingOrAbsent && named({1});
        return false;
    case ItemKind::Item1: return kind == 14 && missing && named({2});
    case ItemKind::Item2:
        if (kind == 14) return missing && named({3, 4});
        if (kind == 16) return missingOrAbsent && named({4});
        return false;
    case ItemKind::Item3: return kind == 14 && missing && named({5});
    case ItemKind::Item4: return false;
    }
    return false;
}

ContentBundle::ContentBundle(const std::optional<StatusMap>& statuses, const std::optional<FailureMap>& failures,
                             const std::optional<ItemList>& items) {
    bool keyed = statuses && statuses->size() == CategoryCount;
    for (int32_t category = 0; keyed && category < CategoryCount; ++category)
        keyed = statuses->contains(static_cast<ItemKind>(category));
    if (!keyed) throw ArgumentError("The statuses must hold exactly one status for each entry category.", "statuses");
    for (const auto& [category, status] : *statuses)
        if (IsBadStatus(category, status))
            throw ArgumentError("A status is not one its entry category may have.", "statuses");

    if (!failures) throw ArgumentNullError("failures");
    bool matched = true;
    for (const auto& [category, status] : *statuses)
        if ((status.State() == EntryState::Failed) != failures->contains(category)) matched = false;
    if (failures->size() > static_cast<size_t>(CategoryCount)) matched = false;
    for (const auto& [category, result] : *failures) {
        if (!matched) break;
        const auto status = statuses->find(category);
        if (status == statuses->end() || !result.Value() || *result.Value() != category ||
            result.Code() != status->second.Code() || IsExpectedAbsence(category, result))
            matched = false;
    }
    if (!matched)
        throw ArgumentError("The failures must be exactly those of the failed categories, each with its own code.",
                            "failures");

    if (!items) throw ArgumentNullError("items");
    std::unordered_set<std::shared_ptr<ExpectedContent>, ReferenceIdentityComparer, ReferenceIdentityComparer> seen;
    for (const auto& item : *items) {
        if (!item) throw ArgumentError("The items hold an absent item.", "items");
        if (!seen.insert(item).second) throw ArgumentError("The items hold the same item twice.", "items");
    }

    ItemList sorted = *items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& left, const auto& right) {
        const int byName = CompareOrdinal(left->Name(), right->Name());
        if (byName != 0) return byName < 0;
        return CompareOrdinal(left->Digest(), right->Digest()) < 0;
    });
    // Every conflict is found before any copy is disposed, so a raise leaves
    // the caller's items as they were.
    std::map<std::string, const ExpectedContent*, std::less<>> firstByDigest;
    for (const auto& item : sorted) {
        const auto [first, added] = firstByDigest.emplace(item->Digest(), item.get());
        if (!added && first->second->Size() != item->Size())
            throw InvalidDataError("Two items share one digest but differ in size.");
    }
    ItemList kept;
    std::vector<std::shared_ptr<ExpectedContent>> copies;
    for (const auto& item : sorted) {
        if (firstByDigest.at(item->Digest()) == item.get())
            kept.push_back(item);
        else
            copies.push_back(item);
    }
    for (const auto& copy : copies) copy->Dispose();

    statuses_ = *statuses;
    failures_ = *failures;
    items_ = std::move(kept);
}

ContentBundle::~ContentBundle() = default;

ContentBundle::ItemList ContentBundle::Items() const {
    const std::lock_guard lock(mutex_);
    return items_;
}

void ContentBundle::Dispose() {
    ItemList items;
    {
        const std::lock_guard lock(mutex_);
        items = std::exchange(items_, {});
    }
    for (const auto& item : items) item->Dispose();
}

const StatusTriple* ContentBundle::TryGet(ItemKind entry) const {
    const auto found = statuses_.find(entry);
    return found == statuses_.end() ? nullptr : &found->second;
}

} // namespace Veltor::Yarv2
