/*
 * Makes immutable replies whose kind decides which fields are present. The named factories only
 * arrange their arguments and leave absent fields empty; Create holds the rules for all of them,
 * so a factory given a missing part throws an ArgumentError instead of returning a reply.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/ChangeReply.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

std::shared_ptr<const ChangeReply> ChangeReply::Create(int32_t kind, std::shared_ptr<const SaveReceipt> receipt,
                                                       std::shared_ptr<const PlacedEntryPair> pair, ObjectRef first,
                                                       ObjectRef second, std::optional<StorageResult> error) {
    bool fits = true;
    switch (kind) {
    case NoneKind: fits = !pair && !first && !second && !error && !receipt; break;
    // A change needs a pair that matches this very receipt, plus the first object; a second object
    // belongs to CreatedKind.
    case ChangedKind: fits = pair && pair->Matches(receipt.get()) && first && !second && !error && receipt; break;
    case CreatedKind: fits = !pair && first && second && !error && receipt; break;
    case FailedAKind:
    // Both failure kinds share one rule, requiring an error and a receipt, so only the kind number
    // tells them apart. An empty error passed to FailedA or FailedB is refused here.
    case FailedBKind: fits = !pair && !second && error && receipt; break;
    default: break;
    }
    if (!fits) throw ArgumentError("The change reply's fields do not fit its kind.", "kind");
    // Filled only after the check, because the moves below empty the arguments that the check
    // reads. Callers receive it as a pointer to const.
    auto reply = std::shared_ptr<ChangeReply>(new ChangeReply());
    reply->receipt_ = std::move(receipt);
    reply->pair_ = std::move(pair);
    reply->first_ = std::move(first);
    reply->second_ = std::move(second);
    reply->error_ = std::move(error);
    reply->kind_ = kind;
    return reply;
}

std::shared_ptr<const ChangeReply> ChangeReply::None() {
    return Create(NoneKind, nullptr, nullptr, nullptr, nullptr, std::nullopt);
}

std::shared_ptr<const ChangeReply> ChangeReply::Changed(std::shared_ptr<const PlacedEntryPair> pair, ObjectRef first,
                                                        std::shared_ptr<const SaveReceipt> receipt) {
    // Create takes the receipt before the pair, the reverse of this factory's own order.
    return Create(ChangedKind, std::move(receipt), std::move(pair), std::move(first), nullptr, std::nullopt);
}

std::shared_ptr<const ChangeReply> ChangeReply::Created(ObjectRef first, ObjectRef second,
                                                        std::shared_ptr<const SaveReceipt> receipt) {
    return Create(CreatedKind, std::move(receipt), nullptr, std::move(first), std::move(second), std::nullopt);
}

std::shared_ptr<const ChangeReply> ChangeReply::FailedA(std::optional<StorageResult> error,
                                                        std::shared_ptr<const SaveReceipt> receipt) {
    return Create(FailedAKind, std::move(receipt), nullptr, nullptr, nullptr, std::move(error));
}

std::shared_ptr<const ChangeReply> ChangeReply::FailedB(std::optional<StorageResult> error,
                                                        std::shared_ptr<const SaveReceipt> receipt) {
    return Create(FailedBKind, std::move(receipt), nullptr, nullptr, nullptr, std::move(error));
}

} // namespace Veltor::Yarv2
