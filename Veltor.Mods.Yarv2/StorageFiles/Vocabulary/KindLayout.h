#pragma once

// The validated layout of a storage location of one kind: exactly the
// entries of the kind's table, in its order.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/LayoutEntry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Planning/PlanMode.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Yarv2 {

class KindLayout {
public:
    using Entries = std::vector<std::shared_ptr<const LayoutEntry>>;

    // ArgumentOutOfRangeError for an undefined kind; ArgumentError naming
    // "entries" for an absent list or entry, a list of another length than
    // the kind's table, and the first entry that is not the table's row
    // (category, both names, required), each with its own message.
    static std::shared_ptr<const KindLayout> Create(PlanMode kind, const std::optional<Entries>& entries);

    PlanMode Kind() const noexcept { return kind_; }
    const Entries& EntryList() const noexcept { return entries_; }

private:
    KindLayout(PlanMode kind, Entries entries) : kind_(kind), entries_(std::move(entries)) {}

    PlanMode kind_;
    Entries entries_;
};

} // namespace Veltor::Yarv2
