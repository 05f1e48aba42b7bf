#pragma once

// The answer to saving an entry: 0 saved (a pair that matches the receipt,
// its data and the receipt, no error), 1 declined and 2 failed (an error,
// neither pair nor receipt). Other kinds are kept without a rule.

#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/PlacedEntryPair.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

class SaveReply {
public:
    static constexpr int32_t SavedKind = 0;
    static constexpr int32_t DeclinedKind = 1;
    static constexpr int32_t FailedKind = 2;

    // ArgumentError for fields that do not fit the kind.
    static std::shared_ptr<const SaveReply> Create(int32_t kind, std::shared_ptr<const SaveReceipt> receipt,
                                                   std::shared_ptr<const PlacedEntryPair> pair, ObjectRef data,
                                                   std::optional<StorageResult> error);
    static std::shared_ptr<const SaveReply> Saved(std::shared_ptr<const PlacedEntryPair> pair, ObjectRef data,
                                                  std::shared_ptr<const SaveReceipt> receipt);
    static std::shared_ptr<const SaveReply> Declined(std::optional<StorageResult> error);
    static std::shared_ptr<const SaveReply> Failed(std::optional<StorageResult> error);

    int32_t GetKind() const noexcept { return kind_; }
    const std::shared_ptr<const SaveReceipt>& Receipt() const noexcept { return receipt_; }
    const std::shared_ptr<const PlacedEntryPair>& Pair() const noexcept { return pair_; }
    const ObjectRef& Data() const noexcept { return data_; }
    const std::optional<StorageResult>& Error() const noexcept { return error_; }

private:
    SaveReply() = default;

    std::shared_ptr<const SaveReceipt> receipt_;
    std::shared_ptr<const PlacedEntryPair> pair_;
    ObjectRef data_;
    std::optional<StorageResult> error_;
    int32_t kind_ = 0;
};

} // namespace Veltor::Yarv2
