#pragma once

// A set of named flags without a limit on the number of names: the
// unbounded companion of FlagSet64. Each tag type TTag has its own
// registry, FlagSetNames<TTag>, which gives every distinct name one bit the
// first time it is met (the n-th name gets bit n - 1); bits are never freed.
// A FlagSet never changes; its operations work on whole bit fields and only
// the text form, Contains and the names consult the registry.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/FlagBits.h"
#include "Veltor.Game/Support/Collections/FlagSet64.h"
#include "Veltor.Game/Support/Values/KeyedMemoCache.h"
#include "Veltor.Game/Support/Text/ValueTextSeparator.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

template <class TTag>
class FlagSetNames {
public:
    // The union of the bits of all names, registering the new ones in order.
    template <FlagNameRange R>
    static FlagBits GetBits(const R& names) {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.Lock);
        FlagBits bits;
        for (std::string_view name : names) bits |= r.Names.Get(name);
        return bits;
    }
    // As GetBits, but unregistered names are skipped and stay unregistered.
    template <FlagNameRange R>
    static FlagBits GetRegisteredBits(const R& names) {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.Lock);
        FlagBits bits;
        for (std::string_view name : names)
            if (auto bit = r.Names.TryGetValue(name)) bits |= *bit;
        return bits;
    }
    // The names whose bit is set, in the order they were registered.
    static std::vector<std::string> NamesOf(const FlagBits& bits) {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.Lock);
        std::vector<std::string> names;
        for (const auto& [name, bit] : r.Names.Entries())
            if (bit.Overlaps(bits)) names.push_back(name);
        return names;
    }
    // False for an unregistered name, which stays unregistered.
    static bool IsSet(const FlagBits& bits, std::string_view name) {
        std::optional<FlagBits> bit;
        {
            Registry& r = TheRegistry();
            std::lock_guard lock(r.Lock);
            bit = r.Names.TryGetValue(name);
        }
        return bit && bit->Overlaps(bits);
    }
    static std::size_t Count() { return TheRegistry().Names.Count(); }
    // Forgets every name; the next new name gets bit 0 again.
    static void ResetRegistry() {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.Lock);
        r.Names.Clear();
        r.NextBit = 0;
    }

private:
    struct Registry {
        // The registry's lock, held for every read or change of the names and
        // the next bit. Re-entrant: AllocateBit runs inside GetBits's lookup.
        std::recursive_mutex Lock;
        KeyedMemoCache<std::string, FlagBits> Names{&FlagSetNames::AllocateBit};
        std::size_t NextBit = 0;
    };
    static Registry& TheRegistry() {
        static Registry registry;
        return registry;
    }
    // The name table's factory; the name itself is not used.
    static FlagBits AllocateBit(const std::string&) {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.Lock);
        return FlagBits::Bit(r.NextBit++);
    }
};

template <class TTag>
class FlagSet {
public:
    FlagSet() = default;
    // Registers the names not yet registered.
    template <FlagNameRange R>
    explicit FlagSet(const R& names) : bits_(FlagSetNames<TTag>::GetBits(names)) {}
    FlagSet(std::initializer_list<std::string_view> names)
        : bits_(FlagSetNames<TTag>::template GetBits<std::initializer_list<std::string_view>>(names)) {}

    // Only the names already registered; registers nothing.
    template <FlagNameRange R>
    static FlagSet FromRegisteredNames(const R& names) {
        return FlagSet(FlagSetNames<TTag>::GetRegisteredBits(names));
    }
    static FlagSet FromRegisteredNames(std::initializer_list<std::string_view> names) {
        return FromRegisteredNames<std::initializer_list<std::string_view>>(names);
    }

    const FlagBits& Bits() const noexcept { return bits_; }
    bool IsEmpty() const noexcept { return bits_.IsZero(); }
    bool Contains(std::string_view name) const { return FlagSetNames<TTag>::IsSet(bits_, name); }

    bool IsSubsetOf(const FlagSet& other) const { return (bits_ | other.bits_) == other.bits_; }
    bool IsSupersetOf(const FlagSet& other) const { return (bits_ | other.bits_) == bits_; }
    bool IsProperSubsetOf(const FlagSet& other) const { return IsSubsetOf(other) && !SetEquals(other); }
    bool IsProperSupersetOf(const FlagSet& other) const { return IsSupersetOf(other) && !SetEquals(other); }
    bool Overlaps(const FlagSet& other) const noexcept { return bits_.Overlaps(other.bits_); }
    bool SetEquals(const FlagSet& other) const noexcept { return bits_ == other.bits_; }

    FlagSet Except(const FlagSet& other) const { return FlagSet(bits_.AndNot(other.bits_)); }
    FlagSet Intersect(const FlagSet& other) const { return FlagSet(bits_ & other.bits_); }
    FlagSet SymmetricExcept(const FlagSet& other) const { return FlagSet(bits_ ^ other.bits_); }
    FlagSet Union(const FlagSet& other) const { return FlagSet(bits_ | other.bits_); }

    bool Equals(const FlagSet& other) const noexcept { return bits_ == other.bits_; }
    bool operator==(const FlagSet&) const = default;
    std::size_t GetHashCode() const noexcept { return bits_.Hash(); }

    // The names of the set in registration order.
    std::vector<std::string> Names() const { return FlagSetNames<TTag>::NamesOf(bits_); }
    // The names joined with the value text separator.
    std::string ToString() const { return fmt::format("{}", fmt::join(Names(), ValueTextSeparator)); }

private:
    explicit FlagSet(FlagBits bits) : bits_(std::move(bits)) {}

    FlagBits bits_;
};

} // namespace Veltor

template <class TTag>
struct std::hash<Veltor::FlagSet<TTag>> {
    std::size_t operator()(const Veltor::FlagSet<TTag>& s) const noexcept { return s.GetHashCode(); }
};
