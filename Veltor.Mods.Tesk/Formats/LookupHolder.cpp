/*
 * Settles availability once, at construction; a later change to the lookup's entry does not reach
 * the holder. A null data object is accepted only without a lookup.
 */
#include "Veltor.Mods.Tesk/Formats/LookupHolder.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Tesk {

LookupHolder::LookupHolder(std::shared_ptr<const IdentifiedObject> data, const IdLookup* lookup)
    : data_(std::move(data)) {
    if (lookup == nullptr) return;
    if (data_ == nullptr) throw NullReferenceError("The holder has no data object to look up.");
    const IdLookupEntry* found = lookup->Find(data_->Id());
    available_ = found != nullptr && !found->Flagged() && found->Enabled();
}

} // namespace Veltor::Tesk
