/*
 * Walks lazily built match options: the first MoveNext runs the builder and stands on the first
 * record, and later calls go one further. ToVector drains a fresh enumeration, taking ownership of
 * each record as it passes.
 */
#include "Veltor.Game/Session/MatchOptionSequence.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

bool MatchOptionSequence::Enumerator::MoveNext() {
    // The first call does not advance: two records give true at position 0, true at 1, then false
    // at 2 from there on. The flag is set before the builder runs, so a builder that throws is not
    // called again and the next call reports the end.
    if (!built_) {
        built_ = true;
        if (builder_) records_ = builder_();
        position_ = 0;
    } else if (position_ < records_.size()) {
        ++position_;
    }
    return position_ < records_.size();
}

const MatchOptionDescriptor& MatchOptionSequence::Enumerator::Current() const {
    if (!built_ || position_ >= records_.size() || records_[position_] == nullptr)
        throw InvalidOperationError("The option enumeration has no current record.");
    return *records_[position_];
}

std::unique_ptr<MatchOptionDescriptor> MatchOptionSequence::Enumerator::TakeCurrent() {
    (void)Current();
    // The move leaves a null pointer in the slot, so Current or a second take at this position
    // throws until MoveNext goes on.
    return std::move(records_[position_]);
}

void MatchOptionSequence::Enumerator::Reset() { throw NotSupportedError("An option enumeration cannot be reset."); }

MatchOptionSequence::Records MatchOptionSequence::ToVector() const {
    Records result;
    Enumerator e = Enumerate();
    while (e.MoveNext()) result.push_back(e.TakeCurrent());
    return result;
}

} // namespace Veltor
