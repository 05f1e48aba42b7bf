#pragma once

// The list checks' filter of names against a set held elsewhere: an item
// passes when the set does not hold it, by the set's own comparer. The set
// is shared, so a filter stays valid wherever it is handed.

#include "Veltor.Game/Support/Errors.h"

#include <memory>

namespace Veltor::Yarv2 {

template <class Set>
class NameSetFilter {
public:
    // ArgumentNullError for a missing set.
    explicit NameSetFilter(std::shared_ptr<const Set> names) : names_(std::move(names)) {
        if (!names_) throw ArgumentNullError("names", "A name filter needs its set of names.");
    }

    template <class Item>
    bool NotInSet(const Item& item) const {
        return names_->find(item) == names_->end();
    }
    template <class Item>
    bool operator()(const Item& item) const {
        return NotInSet(item);
    }

    const Set& Names() const noexcept { return *names_; }

private:
    std::shared_ptr<const Set> names_;
};

} // namespace Veltor::Yarv2
