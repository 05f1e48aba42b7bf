#pragma once

// The checked result of probing one storage location: a status for every
// entry category, the failure each failed category recorded, and the
// expected contents with copies of one content dropped. The constructor
// cross-checks the three, so a bundle never holds a state its category may
// not have, a failure without a failed status (or the reverse), or two
// different contents under one digest. A bundle is the file layer's state
// that commit planning reads.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ExpectedContent.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Planning/EntryStateRegistry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Planning/FileLayerState.h"
#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/StatusTriple.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include "Veltor.Game/Support/Disposable.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Veltor::Yarv2 {

class ContentBundle : public FileLayerState, public EntryStateRegistry, public Disposable {
public:
    using StatusMap = std::map<ItemKind, StatusTriple>;
    using FailureMap = std::map<ItemKind, StorageResult>;
    using ItemList = std::vector<std::shared_ptr<ExpectedContent>>;

    // First failure wins, each an ArgumentError of its own unless said:
    // statuses absent or not keyed by exactly the five categories; a bad
    // status (a state its category may not have, a blocking phase, or a code
    // on a state other than failed); failures absent (ArgumentNullError);
    // failures not keyed by exactly the failed categories, or a failure
    // that names another category, carries another code than its status or
    // only describes an absence; items absent (ArgumentNullError), holding
    // an absent element or one object twice. Then the items are sorted by
    // name and digest: one digest with two sizes is an InvalidDataError
    // raised before any item is disposed, so a refused caller still owns
    // all of its items; of one digest and one size the item whose name sorts
    // first stays and the later ones are disposed.
    ContentBundle(const std::optional<StatusMap>& statuses, const std::optional<FailureMap>& failures,
                  const std::optional<ItemList>& items);
    ~ContentBundle() override;
    ContentBundle(const ContentBundle&) = delete;
    ContentBundle& operator=(const ContentBundle&) = delete;

    const StatusMap& Statuses() const noexcept { return statuses_; }
    const FailureMap& Failures() const noexcept { return failures_; }
    // Empty once the bundle is disposed.
    ItemList Items() const;
    // Disposes the items once; later calls find none.
    void Dispose() override;

    // The states each category may have.
    static bool IsAllowedCategoryState(ItemKind category, const StatusTriple& status) noexcept;
    // True when the result only says that a well-known file of the category
    // is absent, which is recorded as an absent state and never as a
    // failure. A pair with only one half present is no absence: it stays a
    // failure the caller sees.
    static bool IsExpectedAbsence(ItemKind category, const StorageResult& result) noexcept;

    // FileLayerState
    const EntryStateRegistry& Registry() const override { return *this; }
    const std::map<ItemKind, StorageResult>& RecordedResults() const override { return failures_; }
    // EntryStateRegistry
    const StatusTriple* TryGet(ItemKind entry) const override;
    std::map<ItemKind, StatusTriple> Copy() const override { return statuses_; }

private:
    StatusMap statuses_;
    FailureMap failures_;
    mutable std::mutex mutex_;
    ItemList items_;
};

} // namespace Veltor::Yarv2
