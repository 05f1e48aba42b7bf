#pragma once

// The int32 that a value contributes to the synchronisation hash, chosen by
// its type. Every participant must compute the same number from the same
// value, so nothing here depends on addresses, the standard library's hashes
// or the platform:
// - bool: 1 or 0;
// - integers up to 32 bits: the value as int32 (sign- or zero-extended);
//   64-bit integers: the low word XOR the high word; enums: their
//   underlying integer; float and double: their bit patterns, folded alike;
// - std::string: 32-bit FNV-1a over the UTF-8 bytes;
// - Int2Pair: ((X * 5) ^ (Y * 3)) / 4, wrapping, the quotient truncated
//   (the world hash's rule for pairs; beside Int2Pair, in its header);
// - a type with an int32 Hash() member: that hash;
// - a pointer (raw, shared or unique) to such a type: its hash, 0 for null;
// - std::optional of a supported type: its value's hash, 0 when empty.
// SyncValueHash<V>::Supported is false for anything else.

#include "Veltor.Game/Support/CheckedMath.h"

#include <bit>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Veltor {

template <class V, class = void>
struct SyncValueHash {
    static constexpr bool Supported = false;
};

namespace Detail {

template <class V>
concept HasInt32Hash = requires(const V& v) {
    { v.Hash() } -> std::same_as<int32_t>;
};

constexpr int32_t FoldInt64(uint64_t v) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(v) ^ static_cast<uint32_t>(v >> 32));
}

template <class P>
struct PointerTarget {
    using Type = void;
};
template <class T>
struct PointerTarget<T*> {
    using Type = T;
};
template <class T>
struct PointerTarget<std::shared_ptr<T>> {
    using Type = T;
};
template <class T, class D>
struct PointerTarget<std::unique_ptr<T, D>> {
    using Type = T;
};

} // namespace Detail

template <>
struct SyncValueHash<bool> {
    static constexpr bool Supported = true;
    static constexpr int32_t Of(bool v) noexcept { return v ? 1 : 0; }
};

template <class V>
struct SyncValueHash<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr bool Supported = true;
    static constexpr int32_t Of(V v) noexcept {
        if constexpr (sizeof(V) <= 4)
            return static_cast<int32_t>(v);
        else
            return Detail::FoldInt64(static_cast<uint64_t>(v));
    }
};

template <class V>
struct SyncValueHash<V, std::enable_if_t<std::is_enum_v<V>>> {
    static constexpr bool Supported = true;
    static constexpr int32_t Of(V v) noexcept {
        return SyncValueHash<std::underlying_type_t<V>>::Of(static_cast<std::underlying_type_t<V>>(v));
    }
};

template <>
struct SyncValueHash<float> {
    static constexpr bool Supported = true;
    static int32_t Of(float v) noexcept { return std::bit_cast<int32_t>(v); }
};

template <>
struct SyncValueHash<double> {
    static constexpr bool Supported = true;
    static int32_t Of(double v) noexcept { return Detail::FoldInt64(std::bit_cast<uint64_t>(v)); }
};

template <>
struct SyncValueHash<std::string> {
    static constexpr bool Supported = true;
    static int32_t Of(const std::string& v) noexcept {
        uint32_t h = 2166136261u;
        for (char c : v) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        return static_cast<int32_t>(h);
    }
};

template <class V>
struct SyncValueHash<V, std::enable_if_t<Detail::HasInt32Hash<V>>> {
    static constexpr bool Supported = true;
    static int32_t Of(const V& v) noexcept(noexcept(v.Hash())) { return v.Hash(); }
};

template <class V>
struct SyncValueHash<V, std::enable_if_t<!std::is_void_v<typename Detail::PointerTarget<V>::Type> &&
                                         Detail::HasInt32Hash<typename Detail::PointerTarget<V>::Type>>> {
    static constexpr bool Supported = true;
    static int32_t Of(const V& v) { return v == nullptr ? 0 : v->Hash(); }
};

template <class V>
struct SyncValueHash<std::optional<V>, std::enable_if_t<SyncValueHash<V>::Supported>> {
    static constexpr bool Supported = true;
    static int32_t Of(const std::optional<V>& v) { return v.has_value() ? SyncValueHash<V>::Of(*v) : 0; }
};

} // namespace Veltor
