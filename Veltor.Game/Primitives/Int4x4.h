#pragma once

// A 4x4 matrix of int32 elements m0 .. m15 in row-major order (element i at
// row i / 4, column i % 4): the integer matrix of a rotation, scaled by the
// squared quaternion length that m15 carries. It has no arithmetic of its own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Veltor {

struct Int4x4 {
    std::array<int32_t, 16> M{};

    constexpr Int4x4() = default;
    constexpr Int4x4(int32_t m0, int32_t m1, int32_t m2, int32_t m3, int32_t m4, int32_t m5, int32_t m6, int32_t m7,
                     int32_t m8, int32_t m9, int32_t m10, int32_t m11, int32_t m12, int32_t m13, int32_t m14,
                     int32_t m15)
        : M{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

    constexpr int32_t& operator[](std::size_t i) { return M[i]; }
    constexpr int32_t operator[](std::size_t i) const { return M[i]; }

    friend constexpr bool operator==(const Int4x4&, const Int4x4&) = default;

    // The diagonal only.
    constexpr int32_t GetHashCode() const { return M[0] ^ M[5] ^ M[10] ^ M[15]; }

    // "[m0, m1, m2, m3; m4, ...; m12, m13, m14, m15]".
    std::string ToString() const;
};

} // namespace Veltor

template <>
struct std::hash<Veltor::Int4x4> {
    std::size_t operator()(const Veltor::Int4x4& m) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(m.GetHashCode()));
    }
};
