#pragma once

// Generic helpers over sequences, maps, sets and arrays: clamping, get-or-add,
// extremes by key, map building that reports every duplicate key at once,
// array building and resizing, and packing booleans into bits. A random
// element is in Primitives/RandomElement.h, the union of rectangles beside
// IntRect.
//
// Sequences are any input range, lazy generators included.

#include "Veltor.Game/Support/Collections/Array2D.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Values/StatusFlagSource.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Veltor {

// min when value is below min, otherwise max when value is above max,
// otherwise value. The minimum is tested first, so with min above max every
// value below min gives min and every other value gives max.
template <class T>
constexpr T ClampToRange(const T& value, const T& min, const T& max) {
    if (value < min) return min;
    if (max < value) return max;
    return value;
}

// max when value is above max, otherwise min when value is below min,
// otherwise value, by T's three-way comparison. The maximum is tested
// first, so with min above max every value above max gives max and every
// other value gives min (min 4, max 2: 3 gives 2, 1 gives 4).
template <class T>
constexpr T Clamp(const T& value, const T& min, const T& max) {
    if ((value <=> max) > 0) return max;
    if ((value <=> min) < 0) return min;
    return value;
}

// The value stored under key, storing value there first when the key is new.
// One lookup when the key is present.
template <class Map, class Key, class Value>
auto& MapGetOrAdd(Map& map, const Key& key, Value&& value) {
    if constexpr (requires { map.try_emplace(key, std::forward<Value>(value)); }) {
        return map.try_emplace(key, std::forward<Value>(value)).first->second;
    } else {
        if (auto* stored = map.Find(key)) return *stored;
        return map.Add(key, std::forward<Value>(value));
    }
}

// The value stored under key; when the key is new, factory(key) is stored
// and returned. One lookup when the key is present.
template <class Map, class Key, class Factory>
auto& MapGetOrCreate(Map& map, const Key& key, Factory&& factory) {
    if constexpr (requires { map.find(key); }) {
        if (auto it = map.find(key); it != map.end()) return it->second;
        return map.emplace(key, std::invoke(factory, key)).first->second;
    } else {
        if (auto* stored = map.Find(key)) return *stored;
        return map.Add(key, std::invoke(factory, key));
    }
}

// The element of the set equal to value (the stored one, not the argument),
// adding value when there is none, so that equal values share one instance.
template <class Set>
const typename Set::value_type& SetIntern(Set& set, const typename Set::value_type& value) {
    return *set.insert(value).first;
}

// The element of the set equal to probe; when there is none, factory(probe)
// is added and returned.
template <class Set, class Probe, class Factory>
const typename Set::value_type& SetGetOrCreate(Set& set, const Probe& probe, Factory&& factory) {
    if (auto it = set.find(probe); it != set.end()) return *it;
    return *set.insert(std::invoke(factory, probe)).first;
}

namespace CollectionDetail {

[[noreturn]] inline void ThrowEmptySequence() { throw ArgumentError("The sequence contains no elements.", "source"); }

// The element with the least key (direction +1) or the greatest (-1); the
// earliest wins among equal keys. The key function runs once per element.
template <class R, class KeyFn>
std::optional<std::ranges::range_value_t<R>> ExtremeBy(R&& items, KeyFn& keyOf, int direction) {
    using T = std::ranges::range_value_t<R>;
    using K = std::remove_cvref_t<std::invoke_result_t<KeyFn&, const T&>>;
    std::optional<T> best;
    std::optional<K> bestKey;
    for (auto&& item : items) {
        K key = std::invoke(keyOf, std::as_const(item));
        if (!best || (direction > 0 ? key < *bestKey : *bestKey < key)) {
            best.emplace(std::forward<decltype(item)>(item));
            bestKey.emplace(std::move(key));
        }
    }
    return best;
}

template <class T>
struct OptionalKey {
    using Type = T;
    static bool Present(const T&) { return true; }
    static const T& Get(const T& key) { return key; }
};
template <class T>
struct OptionalKey<std::optional<T>> {
    using Type = T;
    static bool Present(const std::optional<T>& key) { return key.has_value(); }
    static const T& Get(const std::optional<T>& key) { return *key; }
};

} // namespace CollectionDetail

// The element with the least key by operator<; the earliest among equal keys.
// ArgumentError for an empty sequence.
template <std::ranges::input_range R, class KeyFn>
std::ranges::range_value_t<R> MinBy(R&& items, KeyFn keyOf) {
    auto best = CollectionDetail::ExtremeBy(std::forward<R>(items), keyOf, 1);
    if (!best) CollectionDetail::ThrowEmptySequence();
    return std::move(*best);
}

// The element with the greatest key; the earliest among equal keys.
// ArgumentError for an empty sequence.
template <std::ranges::input_range R, class KeyFn>
std::ranges::range_value_t<R> MaxBy(R&& items, KeyFn keyOf) {
    auto best = CollectionDetail::ExtremeBy(std::forward<R>(items), keyOf, -1);
    if (!best) CollectionDetail::ThrowEmptySequence();
    return std::move(*best);
}

template <std::ranges::input_range R, class KeyFn>
std::optional<std::ranges::range_value_t<R>> MinByOrDefault(R&& items, KeyFn keyOf) {
    return CollectionDetail::ExtremeBy(std::forward<R>(items), keyOf, 1);
}

template <std::ranges::input_range R, class KeyFn>
std::optional<std::ranges::range_value_t<R>> MaxByOrDefault(R&& items, KeyFn keyOf) {
    return CollectionDetail::ExtremeBy(std::forward<R>(items), keyOf, -1);
}

// The description of a key or value in a duplicate-key report: its
// ToString() when it has one, else its fmt text.
struct DefaultDescription {
    template <class T>
    std::string operator()(const T& value) const {
        if constexpr (requires {
                          { value.ToString() } -> std::convertible_to<std::string>;
                      })
            return value.ToString();
        else
            return fmt::format("{}", value);
    }
};

namespace CollectionDetail {

// nullptr stands for the default description.
template <class Describe, class T>
std::string DescribeWith(Describe& describe, const T& value) {
    if constexpr (std::is_null_pointer_v<Describe>)
        return DefaultDescription{}(value);
    else
        return std::string(std::invoke(describe, value));
}

} // namespace CollectionDetail

// Fills target (emptied first) with keyOf(e) -> valueOf(e) for every element
// e, in order. Elements whose key is an empty std::optional are skipped. On
// a duplicate key the first value stays; after the whole sequence, if any
// key repeated, one ArgumentError that starts with mapName lists every
// repeated key (in order of its first repeat) with the descriptions of all
// its values, the stored one first. describeKey and describeValue may be
// nullptr for DefaultDescription.
template <std::ranges::input_range R, class KeyFn, class ValueFn, class K, class V, class DescribeKey,
          class DescribeValue>
void FillDictionaryChecked(R&& items, KeyFn keyOf, ValueFn valueOf, std::string_view mapName, OrderedMap<K, V>& target,
                           DescribeKey describeKey, DescribeValue describeValue) {
    using T = std::ranges::range_value_t<R>;
    using KeyResult = std::remove_cvref_t<std::invoke_result_t<KeyFn&, const T&>>;
    static_assert(std::is_same_v<typename CollectionDetail::OptionalKey<KeyResult>::Type, K>,
                  "FillDictionaryChecked: the key function must give the target's key type");

    target.Clear();
    if constexpr (std::ranges::sized_range<R>) target.Reserve(static_cast<std::size_t>(std::ranges::size(items)));
    OrderedMap<K, std::vector<std::string>> conflicts;

    for (auto&& item : items) {
        KeyResult keyResult = std::invoke(keyOf, std::as_const(item));
        V value = std::invoke(valueOf, std::as_const(item));
        if (!CollectionDetail::OptionalKey<KeyResult>::Present(keyResult)) continue;
        const K& key = CollectionDetail::OptionalKey<KeyResult>::Get(keyResult);
        const V* stored = target.Find(key);
        if (stored == nullptr) {
            target.Add(key, std::move(value));
            continue;
        }
        std::vector<std::string>* descriptions = conflicts.Find(key);
        if (descriptions == nullptr)
            descriptions = &conflicts.Add(key, {CollectionDetail::DescribeWith(describeValue, *stored)});
        descriptions->push_back(CollectionDetail::DescribeWith(describeValue, value));
    }

    if (!conflicts.Empty()) {
        std::string message = fmt::format("{} has duplicate keys:", mapName);
        for (const auto& [key, descriptions] : conflicts)
            message += fmt::format("\n{}: {}", CollectionDetail::DescribeWith(describeKey, key),
                                   fmt::join(descriptions, ", "));
        throw ArgumentError(message);
    }
}

// FillDictionaryChecked into a new map, which is returned.
template <std::ranges::input_range R, class KeyFn, class ValueFn, class DescribeKey, class DescribeValue>
auto ToMapReportingConflicts(R&& items, KeyFn keyOf, ValueFn valueOf, std::string_view mapName, DescribeKey describeKey,
                             DescribeValue describeValue) {
    using T = std::ranges::range_value_t<R>;
    using KeyResult = std::remove_cvref_t<std::invoke_result_t<KeyFn&, const T&>>;
    using K = typename CollectionDetail::OptionalKey<KeyResult>::Type;
    using V = std::remove_cvref_t<std::invoke_result_t<ValueFn&, const T&>>;
    OrderedMap<K, V> map;
    FillDictionaryChecked(std::forward<R>(items), std::move(keyOf), std::move(valueOf), mapName, map,
                          std::move(describeKey), std::move(describeValue));
    return map;
}

// As above with the default descriptions.
template <std::ranges::input_range R, class KeyFn, class ValueFn>
requires std::invocable < ValueFn&, const std::ranges::range_value_t<R>
& > auto ToMapReportingConflicts(R&& items, KeyFn keyOf, ValueFn valueOf, std::string_view mapName) {
    return ToMapReportingConflicts(std::forward<R>(items), std::move(keyOf), std::move(valueOf), mapName, nullptr,
                                   nullptr);
}

// As above with each element itself as its value.
template <std::ranges::input_range R, class KeyFn>
auto ToMapReportingConflicts(R&& items, KeyFn keyOf, std::string_view mapName) {
    using T = std::ranges::range_value_t<R>;
    return ToMapReportingConflicts(
        std::forward<R>(items), std::move(keyOf), [](const T& item) { return item; }, mapName, nullptr, nullptr);
}

// count elements, element i = make(i) for i = 0, 1, ... in order.
// ArgumentOutOfRangeError for a negative count.
template <class Make>
auto MakeArray(int32_t count, Make&& make) {
    using T = std::remove_cvref_t<std::invoke_result_t<Make&, int32_t>>;
    if (count < 0) throw ArgumentOutOfRangeError("count", fmt::format("The count must not be negative: {}", count));
    std::vector<T> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) items.push_back(std::invoke(make, i));
    return items;
}

// A new width x height grid: cells inside the old grid keep their value,
// the others get fill. The old grid is unchanged.
template <class T>
Array2D<T> ResizeGrid(const Array2D<T>& grid, const T& fill, int32_t width, int32_t height) {
    Array2D<T> resized(width, height, fill);
    const int32_t keepWidth = width < grid.Width() ? width : grid.Width();
    const int32_t keepHeight = height < grid.Height() ? height : grid.Height();
    for (int32_t i = 0; i < keepWidth; ++i)
        for (int32_t j = 0; j < keepHeight; ++j) resized(i, j) = grid(i, j);
    return resized;
}

// The booleans as bits of an int32: element 0 in bit 0, element 31 in the
// sign bit. InvalidOperationError as soon as a 33rd element arrives, so an
// endless sequence ends and no shift goes past bit 31.
template <std::ranges::input_range R>
requires std::convertible_to < std::ranges::range_reference_t<R>,
bool > int32_t PackBools(R&& bools) {
    uint32_t bits = 0;
    int index = 0;
    for (auto&& value : bools) {
        if (index == 32) throw InvalidOperationError("Cannot pack more than 32 booleans into an int32.");
        if (static_cast<bool>(value)) bits |= uint32_t{1} << index;
        ++index;
    }
    return static_cast<int32_t>(bits);
}

// The endless sequence seed, step(seed), step(step(seed)) ...: every walk
// over it starts again at the seed, and step runs once per element taken
// after the first. Take as many as needed (std::views::take).
template <class T, class Step>
class IterateWithSequence {
public:
    IterateWithSequence(T seed, Step step) : seed_(std::move(seed)), step_(std::move(step)) {}

    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(const IterateWithSequence& sequence) : sequence_(&sequence), value_(sequence.seed_) {}
        // The step runs when the element is read, so that moving past the
        // last element taken costs nothing.
        const T& operator*() const {
            for (; pending_ > 0; --pending_) value_ = std::invoke(sequence_->step_, *value_);
            return *value_;
        }
        Iterator& operator++() {
            ++pending_;
            return *this;
        }
        void operator++(int) { ++*this; }

    private:
        const IterateWithSequence* sequence_ = nullptr;
        mutable std::optional<T> value_;
        mutable int64_t pending_ = 0;
    };

    Iterator begin() const { return Iterator(*this); }
    std::unreachable_sentinel_t end() const noexcept { return {}; }

private:
    T seed_;
    Step step_;
};

template <class T, class Step>
IterateWithSequence<T, Step> IterateWith(T seed, Step step) {
    return IterateWithSequence<T, Step>(std::move(seed), std::move(step));
}

// Status flags (StatusFlagSource) of objects of any class.

// True for null, for an object that reports no status flag, and for one
// whose flag is clear.
inline bool IsUnset(const Object* value) {
    const StatusFlagSource* flag = TypeCast<StatusFlagSource>(value);
    return flag == nullptr || !flag->StatusFlag();
}

// The first element (a pointer) for which IsUnset holds, or null.
template <std::ranges::input_range R>
auto FirstUnset(R&& items) -> std::remove_cvref_t<std::ranges::range_reference_t<R>> {
    for (auto&& item : items)
        if (IsUnset(item)) return item;
    return nullptr;
}

// The first element whose flag is clear, or null; NullReferenceError for a
// null element on the way.
template <std::ranges::input_range R>
requires std::derived_from<std::remove_pointer_t<std::remove_cvref_t<std::ranges::range_reference_t<R>>>,
                           StatusFlagSource>
auto FirstWithFlagClear(R&& items) -> std::remove_cvref_t<std::ranges::range_reference_t<R>> {
    for (auto&& item : items) {
        if (item == nullptr) throw NullReferenceError("The sequence holds a null element.");
        if (!item->StatusFlag()) return item;
    }
    return nullptr;
}

} // namespace Veltor
