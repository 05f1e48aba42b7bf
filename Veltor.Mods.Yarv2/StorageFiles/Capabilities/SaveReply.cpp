/*
 * Builds read-only save replies whose fields are checked against their kind before the object
 * exists. Saved, Declined and Failed fill in what their kind leaves empty and pass the rest to
 * Create, which decides whether the combination holds.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/SaveReply.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

std::shared_ptr<const SaveReply> SaveReply::Create(int32_t kind, std::shared_ptr<const SaveReceipt> receipt,
                                                   std::shared_ptr<const PlacedEntryPair> pair, ObjectRef data,
                                                   std::optional<StorageResult> error) {
    bool fits = true;
    // The pair is tested first because it is dereferenced; Matches answers false for a null
    // receipt, so it may run before the receipt itself is tested.
    if (kind == SavedKind)
        fits = pair && pair->Matches(receipt.get()) && data && !error && receipt;
    else if (kind == DeclinedKind || kind == FailedKind)
        fits = !pair && error && !receipt;
    if (!fits) throw ArgumentError("The save reply's fields do not fit its kind.", "kind");
    // The constructor is private, so std::make_shared could not reach it.
    auto reply = std::shared_ptr<SaveReply>(new SaveReply());
    reply->receipt_ = std::move(receipt);
    reply->pair_ = std::move(pair);
    reply->data_ = std::move(data);
    reply->error_ = std::move(error);
    reply->kind_ = kind;
    return reply;
}

std::shared_ptr<const SaveReply> SaveReply::Saved(std::shared_ptr<const PlacedEntryPair> pair, ObjectRef data,
                                                  std::shared_ptr<const SaveReceipt> receipt) {
    return Create(SavedKind, std::move(receipt), std::move(pair), std::move(data), std::nullopt);
}

// Without an error the fields do not fit, and the ArgumentError raised by Create names "kind", not
// the error.
std::shared_ptr<const SaveReply> SaveReply::Declined(std::optional<StorageResult> error) {
    return Create(DeclinedKind, nullptr, nullptr, nullptr, std::move(error));
}

std::shared_ptr<const SaveReply> SaveReply::Failed(std::optional<StorageResult> error) {
    return Create(FailedKind, nullptr, nullptr, nullptr, std::move(error));
}

} // namespace Veltor::Yarv2
