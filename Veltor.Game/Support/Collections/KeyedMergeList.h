#pragma once

// A primary list and an overriding list merged by a text key: the primary
// items whose key no overriding item has (and those without a key), in
// order, then every overriding item. Each list may be set from its own
// thread; all three operations hold the list's own lock and each returns a
// new merged list.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/UnionByKey.h"

#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Veltor {

template <class T>
class KeyedMergeList {
public:
    // ArgumentNullError without a key selector.
    explicit KeyedMergeList(ItemKeySelector<T> keySelector) : keySelector_(std::move(keySelector)) {
        if (!keySelector_) throw ArgumentNullError("keySelector");
    }
    KeyedMergeList(const KeyedMergeList&) = delete;
    KeyedMergeList& operator=(const KeyedMergeList&) = delete;

    // Null counts as empty.
    std::vector<T> SetPrimary(const std::vector<T>* items) {
        std::lock_guard guard(lock_);
        primary_ = items != nullptr ? *items : std::vector<T>();
        return MergedLocked();
    }
    std::vector<T> SetPrimary(std::vector<T> items) {
        std::lock_guard guard(lock_);
        primary_ = std::move(items);
        return MergedLocked();
    }
    std::vector<T> SetOverriding(const std::vector<T>* items) {
        std::lock_guard guard(lock_);
        overriding_ = items != nullptr ? *items : std::vector<T>();
        return MergedLocked();
    }
    std::vector<T> SetOverriding(std::vector<T> items) {
        std::lock_guard guard(lock_);
        overriding_ = std::move(items);
        return MergedLocked();
    }
    std::vector<T> Refresh() {
        std::lock_guard guard(lock_);
        return MergedLocked();
    }

private:
    std::vector<T> MergedLocked() const {
        std::unordered_set<std::string> keys;
        for (const T& item : overriding_)
            if (std::optional<std::string> key = keySelector_(item)) keys.insert(std::move(*key));
        std::vector<T> result;
        result.reserve(primary_.size() + overriding_.size());
        for (const T& item : primary_) {
            const std::optional<std::string> key = keySelector_(item);
            if (!key || !keys.contains(*key)) result.push_back(item);
        }
        result.insert(result.end(), overriding_.begin(), overriding_.end());
        return result;
    }

    std::mutex lock_;
    ItemKeySelector<T> keySelector_;
    std::vector<T> primary_;
    std::vector<T> overriding_;
};

} // namespace Veltor
