#pragma once

// A set of named flags held in one uint64. Which bit stands for which name is
// decided at run time by a registry, the first time the name is used: the
// first name gets bit 0, the next bit 1, and so on, at most 63 names (bit 63
// is never handed out). Every tag type TTag, a type that carries no data, has
// its own registry, so families of flags number their bits independently and
// a set of one family is a different type from a set of another.
//
// Set relations and operations work on the bits alone and never touch the
// registry; only construction from names, membership by name, the text form
// and the names consult it. A set does not refer to its registry: after
// ResetRegistry its bits mean whatever names are registered next.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/KeyedMemoCache.h"
#include "Veltor.Game/Support/Text/ValueTextSeparator.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

// A sequence of flag names: std::vector<std::string>, an array of
// std::string_view, a list of literals ...
template <class R>
concept FlagNameRange =
    std::ranges::input_range<R> && std::convertible_to<std::ranges::range_reference_t<R>, std::string_view>;

template <class TTag>
class FlagSet64 {
public:
    static const FlagSet64 Empty;

    constexpr FlagSet64() noexcept = default;
    constexpr explicit FlagSet64(uint64_t bits) noexcept : bits_(bits) {}
    // Registers the names not yet registered; OverflowError when the registry
    // is full (the names before the failing one stay registered).
    template <FlagNameRange R>
    explicit FlagSet64(const R& names) : bits_(GetBits(names)) {}
    FlagSet64(std::initializer_list<std::string_view> names) : bits_(GetBits(names)) {}

    // Only the names already registered; the others are skipped, not registered.
    template <FlagNameRange R>
    static FlagSet64 FromKnownNames(const R& names) {
        return FlagSet64(GetKnownBits(names));
    }
    static FlagSet64 FromKnownNames(std::initializer_list<std::string_view> names) {
        return FlagSet64(GetKnownBits(names));
    }

    constexpr uint64_t Bits() const noexcept { return bits_; }
    constexpr bool IsEmpty() const noexcept { return bits_ == 0; }
    // False for a name that is not registered (and it stays unregistered).
    bool Contains(std::string_view name) const { return BitsContain(bits_, name); }

    constexpr bool IsSubsetOf(FlagSet64 other) const noexcept { return (bits_ | other.bits_) == other.bits_; }
    constexpr bool IsSupersetOf(FlagSet64 other) const noexcept { return (bits_ | other.bits_) == bits_; }
    constexpr bool IsProperSubsetOf(FlagSet64 other) const noexcept {
        return bits_ != other.bits_ && IsSubsetOf(other);
    }
    constexpr bool IsProperSupersetOf(FlagSet64 other) const noexcept {
        return bits_ != other.bits_ && IsSupersetOf(other);
    }
    constexpr bool Overlaps(FlagSet64 other) const noexcept { return (bits_ & other.bits_) != 0; }
    constexpr bool SetEquals(FlagSet64 other) const noexcept { return bits_ == other.bits_; }

    constexpr FlagSet64 Union(FlagSet64 other) const noexcept { return FlagSet64(bits_ | other.bits_); }
    constexpr FlagSet64 Intersect(FlagSet64 other) const noexcept { return FlagSet64(bits_ & other.bits_); }
    constexpr FlagSet64 Except(FlagSet64 other) const noexcept { return FlagSet64(bits_ & ~other.bits_); }
    constexpr FlagSet64 SymmetricExcept(FlagSet64 other) const noexcept { return FlagSet64(bits_ ^ other.bits_); }
    constexpr FlagSet64 operator|(FlagSet64 other) const noexcept { return Union(other); }
    constexpr FlagSet64 operator&(FlagSet64 other) const noexcept { return Intersect(other); }
    constexpr FlagSet64 operator^(FlagSet64 other) const noexcept { return SymmetricExcept(other); }

    constexpr bool Equals(FlagSet64 other) const noexcept { return bits_ == other.bits_; }
    constexpr bool operator==(const FlagSet64&) const noexcept = default;

    // The low 32 bits XOR the high 32 bits.
    constexpr int32_t GetHashCode() const noexcept {
        return static_cast<int32_t>(static_cast<uint32_t>(bits_) ^ static_cast<uint32_t>(bits_ >> 32));
    }

    // The registered names whose bit is set, in the order they were registered.
    std::vector<std::string> Names() const { return GetNames(bits_); }
    // The names joined with the value text separator; empty for the empty set.
    std::string ToString() const { return fmt::format("{}", fmt::join(Names(), ValueTextSeparator)); }

    // The registry of TTag.

    // The OR of the bits of all names, registering the new ones in order.
    template <FlagNameRange R>
    static uint64_t GetBits(const R& names) {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.Lock);
        uint64_t bits = 0;
        for (std::string_view name : names) bits |= registry.Names.Get(name);
        return bits;
    }
    static uint64_t GetBits(std::initializer_list<std::string_view> names) {
        return GetBits<std::initializer_list<std::string_view>>(names);
    }

    // The OR of the bits of the registered names; the others are skipped.
    template <FlagNameRange R>
    static uint64_t GetKnownBits(const R& names) {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.Lock);
        uint64_t bits = 0;
        for (std::string_view name : names)
            if (auto bit = registry.Names.TryGetValue(name)) bits |= *bit;
        return bits;
    }
    static uint64_t GetKnownBits(std::initializer_list<std::string_view> names) {
        return GetKnownBits<std::initializer_list<std::string_view>>(names);
    }

    static std::vector<std::string> GetNames(uint64_t bits) {
        std::vector<std::string> names;
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.Lock);
        for (const auto& [name, bit] : registry.Names.Entries())
            if ((bit & bits) != 0) names.push_back(name);
        return names;
    }

    static bool BitsContain(uint64_t bits, std::string_view name) {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.Lock);
        auto bit = registry.Names.TryGetValue(name);
        return bit && (bits & *bit) != 0;
    }

    // Forgets every name; the next new name gets bit 0 again.
    static void ResetRegistry() {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.Lock);
        registry.Names.Clear();
        registry.NextBit = 1;
    }

private:
    struct Registry {
        // Held for the whole of every registry operation, so that bit numbers
        // never depend on a race between threads registering names. Re-entrant
        // because the bit allocator runs inside GetBits and locks again.
        std::recursive_mutex Lock;
        KeyedMemoCache<std::string, uint64_t> Names{&FlagSet64::AllocateBit};
        uint64_t NextBit = 1;
    };

    // Built on the first use of the tag type.
    static Registry& TheRegistry() {
        static Registry registry;
        return registry;
    }

    // The names map's factory. Once the 63rd bit is handed out the next bit
    // shifts out to 0 and every further new name fails: 63 names at most.
    static uint64_t AllocateBit(const std::string& name) {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.Lock);
        uint64_t bit = registry.NextBit;
        registry.NextBit <<= 1;
        if (registry.NextBit == 0)
            throw OverflowError(fmt::format("The flag registry holds at most 63 names; '{}' cannot be added.", name));
        return bit;
    }

    uint64_t bits_ = 0;
};

template <class TTag>
inline constexpr FlagSet64<TTag> FlagSet64<TTag>::Empty{};

} // namespace Veltor

template <class TTag>
struct std::hash<Veltor::FlagSet64<TTag>> {
    std::size_t operator()(Veltor::FlagSet64<TTag> set) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(set.GetHashCode()));
    }
};
