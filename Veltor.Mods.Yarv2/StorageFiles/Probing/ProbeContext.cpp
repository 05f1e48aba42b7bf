/*
 * Keeps the keys one probe has selected, fetching each value from the owner once and reusing it,
 * so Current reports what the owner gave at the key's first Select.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProbeContext.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

ProbeContext::ProbeContext(std::shared_ptr<const ProbeOwner> owner, StorageLease lease)
    : owner_(std::move(owner)), lease_(lease) {
    if (!owner_) throw ArgumentNullError("owner");
}

void ProbeContext::Select(std::string_view key) {
    if (!values_.contains(key)) values_.emplace(std::string(key), owner_->ValueFor(key));
    // Set only after the value is stored, so when the owner throws, the previous key stays
    // current.
    currentKey_ = std::string(key);
}

int64_t ProbeContext::Require(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) throw InvalidOperationError("The probe has no value for that key.");
    return found->second;
}

int64_t ProbeContext::Current() const {
    owner_->RequireValid(lease_);
    if (!currentKey_) throw InvalidOperationError("The probe has no current key.");
    return Require(*currentKey_);
}

} // namespace Veltor::Yarv2
