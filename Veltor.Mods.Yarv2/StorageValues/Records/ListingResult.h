#pragma once

// What a listing of a store's folder gave: the entries found, the source
// they were read from, a pair of counts the file layer keeps with them and
// one further object of its own.

#include "Veltor.Mods.Yarv2/StorageValues/Records/EntryFileRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor::Yarv2 {

class ListingResult {
public:
    using Items = std::vector<std::shared_ptr<const EntryFileRecord>>;

    // ArgumentNullError for absent items or an absent source; the items are
    // copied, and an empty copy shares the one empty list.
    ListingResult(const std::optional<Items>& items, ObjectRef source, int64_t firstValue, int64_t secondValue,
                  ObjectRef extra);

    const Items& Entries() const noexcept { return *items_; }
    const ObjectRef& Source() const noexcept { return source_; }
    std::pair<int64_t, int64_t> Values() const noexcept { return {firstValue_, secondValue_}; }
    const ObjectRef& Extra() const noexcept { return extra_; }

private:
    std::shared_ptr<const Items> items_;
    ObjectRef source_;
    int64_t firstValue_;
    int64_t secondValue_;
    ObjectRef extra_;
};

} // namespace Veltor::Yarv2
