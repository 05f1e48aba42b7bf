#pragma once

// The answer to changing an entry: 0 nothing (no field), 1 changed (a pair
// that matches the receipt, a first value and the receipt), 2 created (a
// first and a second value and the receipt), 3 and 4 the two failures (an
// error and the receipt, neither pair nor second value; the first value is
// not looked at). Other kinds are kept without a rule.

#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/PlacedEntryPair.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

class ChangeReply {
public:
    static constexpr int32_t NoneKind = 0;
    static constexpr int32_t ChangedKind = 1;
    static constexpr int32_t CreatedKind = 2;
    static constexpr int32_t FailedAKind = 3;
    static constexpr int32_t FailedBKind = 4;

    // ArgumentError for fields that do not fit the kind.
    static std::shared_ptr<const ChangeReply> Create(int32_t kind, std::shared_ptr<const SaveReceipt> receipt,
                                                     std::shared_ptr<const PlacedEntryPair> pair, ObjectRef first,
                                                     ObjectRef second, std::optional<StorageResult> error);
    static std::shared_ptr<const ChangeReply> None();
    static std::shared_ptr<const ChangeReply> Changed(std::shared_ptr<const PlacedEntryPair> pair, ObjectRef first,
                                                      std::shared_ptr<const SaveReceipt> receipt);
    static std::shared_ptr<const ChangeReply> Created(ObjectRef first, ObjectRef second,
                                                      std::shared_ptr<const SaveReceipt> receipt);
    static std::shared_ptr<const ChangeReply> FailedA(std::optional<StorageResult> error,
                                                      std::shared_ptr<const SaveReceipt> receipt);
    static std::shared_ptr<const ChangeReply> FailedB(std::optional<StorageResult> error,
                                                      std::shared_ptr<const SaveReceipt> receipt);

    int32_t GetKind() const noexcept { return kind_; }
    const std::shared_ptr<const SaveReceipt>& Receipt() const noexcept { return receipt_; }
    const std::shared_ptr<const PlacedEntryPair>& Pair() const noexcept { return pair_; }
    const ObjectRef& First() const noexcept { return first_; }
    const ObjectRef& Second() const noexcept { return second_; }
    const std::optional<StorageResult>& Error() const noexcept { return error_; }

private:
    ChangeReply() = default;

    std::shared_ptr<const SaveReceipt> receipt_;
    std::shared_ptr<const PlacedEntryPair> pair_;
    ObjectRef first_;
    ObjectRef second_;
    std::optional<StorageResult> error_;
    int32_t kind_ = 0;
};

} // namespace Veltor::Yarv2
