#pragma once

// Remembers the result of a function for the most recent key, so that a value
// derived from an input that rarely changes is recomputed only when the input
// changes. An override value can replace the computed result until the key
// changes.
//
// TKey is a handle such as a pointer, a std::shared_ptr or a std::optional:
// its value-initialised form (nullptr, empty) stands for "no key", and keys
// compare with their own operator==. Not thread-safe; one owner uses it.

#include "Veltor.Game/Support/Errors.h"

#include <functional>
#include <utility>

namespace Veltor {

template <class TKey, class TValue>
class LastResultCache {
public:
    using Function = std::function<TValue(const TKey&)>;

    // ArgumentNullError when the function is empty.
    explicit LastResultCache(Function function) : function_(std::move(function)) {
        if (!function_) throw ArgumentNullError("function");
    }

    // Replaces the result until the next recomputation.
    void SetOverride(TValue value) {
        overrideValue_ = std::move(value);
        hasOverride_ = true;
    }
    void Override(TValue value) { SetOverride(std::move(value)); }

    // The current value when the key equals the last one (an override set
    // before any computation counts for the empty key); otherwise computes
    // the value for the key, which drops the override. The reference stays
    // valid until the next Get or SetOverride.
    const TValue& Get(const TKey& key) {
        if ((hasValue_ || hasOverride_) && key == lastKey_) return hasOverride_ ? overrideValue_ : cachedValue_;
        // Compute before changing anything: a function that fails leaves the
        // cache as it was, instead of pairing the new key with the old value.
        TValue computed = function_(key);
        hasValue_ = true;
        hasOverride_ = false;
        lastKey_ = key;
        cachedValue_ = std::move(computed);
        return cachedValue_;
    }

private:
    Function function_;
    TKey lastKey_{};
    TValue cachedValue_{};
    TValue overrideValue_{};
    bool hasValue_ = false;
    bool hasOverride_ = false;
};

// The names the engine services use for it: with an override
// (KeyedValueCache, LastValueCache) and without (LastKeyMemo).
template <class TKey, class TValue>
using LastValueCache = LastResultCache<TKey, TValue>;
template <class TKey, class TValue>
using KeyedValueCache = LastResultCache<TKey, TValue>;
template <class TKey, class TValue>
using LastKeyMemo = LastResultCache<TKey, TValue>;

} // namespace Veltor
