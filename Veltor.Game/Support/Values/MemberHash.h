#pragma once

// std::hash for value types whose Hash() member gives their int32 hash code:
//
//     template <>
//     struct std::hash<Veltor::PackedCell> : Veltor::MemberHash<Veltor::PackedCell> {};

#include <cstddef>
#include <cstdint>

namespace Veltor {

template <class T>
struct MemberHash {
    std::size_t operator()(const T& value) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(value.Hash()));
    }
};

} // namespace Veltor
