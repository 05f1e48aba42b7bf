#pragma once

// The one way the storage values fold a member into their in-memory hash
// (never stored, never sent): the common 64-bit mixing step.

#include <cstddef>
#include <functional>

namespace Veltor::Yarv2 {

template <typename T>
void CombineValueHash(std::size_t& seed, const T& member) noexcept {
    seed ^= std::hash<T>{}(member) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

} // namespace Veltor::Yarv2
