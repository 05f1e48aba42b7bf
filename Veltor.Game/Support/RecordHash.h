#pragma once

// The hash of immutable record types: start from the hash of the record's
// type and fold in each field, in declaration order, as
// h = h * -1521134295 + field hash (32-bit wrap-around). The type hash
// differs between processes, so these hashes serve in-memory tables only.
//
//     int32_t h = RecordTypeHash<MyRecord>();
//     h = RecordHashStep(h, TextFieldHash(name_));
//     h = RecordHashStep(h, Int64FieldHash(size_));

#include <cstdint>
#include <functional>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Veltor {

template <class T>
int32_t RecordTypeHash() noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(std::type_index(typeid(T)).hash_code()));
}

constexpr int32_t RecordHashStep(int32_t h, int32_t fieldHash) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(h) * static_cast<uint32_t>(-1521134295) +
                                static_cast<uint32_t>(fieldHash));
}

// The low 32 bits XOR the high 32 bits.
constexpr int32_t Int64FieldHash(int64_t value) noexcept {
    auto bits = static_cast<uint64_t>(value);
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

inline int32_t TextFieldHash(std::string_view text) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(std::hash<std::string_view>{}(text)));
}

} // namespace Veltor
