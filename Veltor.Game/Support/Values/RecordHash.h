#pragma once

// Hash codes of the immutable record types (limit records, entry records):
// start from a seed of the record's type and fold in every field in
// declaration order as h = h * -1521134295 + field hash, in 32-bit
// wrap-around arithmetic. The seed comes from the run-time type identity, so
// these hashes are for in-memory use only: never store or send them.

#include <cstdint>
#include <functional>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Veltor {

template <class Record>
int32_t RecordTypeHash() noexcept {
    const auto h = static_cast<uint64_t>(std::type_index(typeid(Record)).hash_code());
    return static_cast<int32_t>(static_cast<uint32_t>(h ^ (h >> 32)));
}

// The next step of a record hash.
constexpr int32_t RecordHashStep(int32_t hash, int32_t fieldHash) noexcept {
    // Unsigned, so that the wrap-around is defined in constant evaluation too.
    return static_cast<int32_t>(static_cast<uint32_t>(hash) * static_cast<uint32_t>(-1521134295) +
                                static_cast<uint32_t>(fieldHash));
}

constexpr int32_t RecordFieldHash(int32_t value) noexcept { return value; }

// The low 32 bits XOR the high 32 bits.
constexpr int32_t RecordFieldHash(int64_t value) noexcept {
    const auto bits = static_cast<uint64_t>(value);
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

// The standard library's text hash, cut to 32 bits.
inline int32_t RecordFieldHash(std::string_view text) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(std::hash<std::string_view>{}(text)));
}

} // namespace Veltor
