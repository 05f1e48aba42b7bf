#pragma once

// Which entry states may take part in a commit, and which recorded entry
// failures are known to be harmless. Neither rule raises.

#include "Veltor.Mods.Yarv2/StorageRecords/Planning/PlanMode.h"
#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/StatusTriple.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <map>
#include <optional>

namespace Veltor::Yarv2 {

// Whether an entry in this state may take part in a plan of this mode.
bool IsAllowedState(ItemKind entry, const StatusTriple& triple, PlanMode mode) noexcept;
// Whether a failure recorded for an entry is one of the known harmless
// ones about the entry's own files.
bool IsBenignResult(ItemKind entry, const StorageResult& result) noexcept;

// True when an entry has no state or a state the mode does not allow.
struct EntryBlockedPredicate {
    PlanMode Mode;
    bool operator()(ItemKind entry, const StatusTriple* triple) const noexcept {
        return triple == nullptr || !IsAllowedState(entry, *triple, Mode);
    }
};

// False only for a harmless failure recorded by the entry itself, whose
// code is the one its state records.
struct ResultNotBenignPredicate {
    const std::map<ItemKind, StatusTriple>* States;
    bool operator()(ItemKind entry, const std::optional<StorageResult>& result) const noexcept;
};

} // namespace Veltor::Yarv2
