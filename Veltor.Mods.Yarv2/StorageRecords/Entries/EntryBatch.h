#pragma once

// The stored files of one item kind and how far their kind got: Mode is
// the kind's state, Phase its phase, Result why a failed kind failed.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/StatusTriple.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class NamedBlobRecord;

class EntryBatch {
public:
    // The most files a batch holds: what the record reader takes.
    static constexpr size_t MaxBlobs = 4096;

    // Checks the kind, mode, phase (never 1) and count, the state table,
    // the result (only with mode 1, and tolerated there), the files (sorted
    // by store name, in the kind's folder, present exactly in mode 3).
    static std::shared_ptr<const EntryBatch> Create(ItemKind itemKind, EntryState mode, EntryPhase phase,
                                                    std::optional<StorageResult> result,
                                                    const std::vector<std::shared_ptr<const NamedBlobRecord>>& blobs,
                                                    int32_t count);

    ItemKind GetItemKind() const noexcept { return itemKind_; }
    EntryState Mode() const noexcept { return mode_; }
    EntryPhase Phase() const noexcept { return phase_; }
    const std::optional<StorageResult>& Result() const noexcept { return result_; }
    const std::vector<std::shared_ptr<const NamedBlobRecord>>& Blobs() const noexcept { return blobs_; }
    int32_t Count() const noexcept { return count_; }

    bool operator==(const EntryBatch& other) const;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    EntryBatch() = default;

    ItemKind itemKind_ = ItemKind::Item0;
    EntryState mode_ = EntryState::State0;
    EntryPhase phase_ = EntryPhase::Phase0;
    std::optional<StorageResult> result_;
    std::vector<std::shared_ptr<const NamedBlobRecord>> blobs_;
    int32_t count_ = 0;
};

} // namespace Veltor::Yarv2
