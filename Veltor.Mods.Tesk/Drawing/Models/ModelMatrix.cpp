/*
 * Builds, combines and inverts the 4x4 float matrices that place voxel sections for drawing. The
 * functions return new values and share no state, so they can be called in any order. The scale
 * builder is the base of the others: the identity is a scale of 1, and a translation is the
 * identity with its last column filled in. Multiply and invert take any 16 elements, not just
 * rotations and scales.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/ModelMatrix.h"

#include <cstddef>

namespace Veltor::Tesk {

ModelMatrix MatrixIdentity() noexcept { return MatrixScale(1, 1, 1); }

// Each element is row r of a times column c of b. With a translation by 5 along x as a and a scale
// by 2 as b, element 0 is 2 and element 12 is 5, so x = 1 goes to 7. With the two swapped, element
// 12 is 10 and x = 1 goes to 12.
ModelMatrix MatrixMultiply(const ModelMatrix& a, const ModelMatrix& b) noexcept {
    ModelMatrix result{};
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t r = 0; r < 4; ++r) {
            float sum = 0;
            for (std::size_t k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
            result[c * 4 + r] = sum;
        }
    return result;
}

std::optional<ModelMatrix> MatrixInvert(const ModelMatrix& m) noexcept {
    // The cofactors of the transpose, then the determinant along the first column.
    ModelMatrix inv{};
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
    // For MatrixScale(2, 4, 5), inv[0] is 4 * 5 * 1 = 20 and the determinant is 2 * 20 = 40, so
    // element 0 ends as 20 / 40 = 0.5.
    const float determinant = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Must come before the division, which would otherwise give infinities or NaN. Just an exact
    // zero is refused, as for MatrixScale(1, 1, 0); a tiny determinant still divides.
    if (determinant == 0) return std::nullopt;
    for (float& value : inv) value /= determinant;
    return inv;
}

ModelMatrix MatrixTranslation(float x, float y, float z) noexcept {
    ModelMatrix m = MatrixIdentity();
    // Elements 12 to 14 are multiplied by the vector's w, so a point with w = 1 is moved and a
    // direction with w = 0 is not.
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

ModelMatrix MatrixScale(float x, float y, float z) noexcept {
    ModelMatrix m{};
    m[0] = x;
    m[5] = y;
    m[10] = z;
    // Carries w through unchanged; a zero here would leave the matrix without an inverse.
    m[15] = 1;
    return m;
}

ModelVector MatrixTransformVector(const ModelMatrix& m, const ModelVector& v) noexcept {
    ModelVector result{};
    for (std::size_t r = 0; r < 4; ++r) result[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
    return result;
}

ModelVector MatrixDivideByW(const ModelVector& v) noexcept { return {v[0] / v[3], v[1] / v[3], v[2] / v[3], 1}; }

ModelMatrix MatrixFromRotation(const Int4x4& rotation) noexcept {
    if (rotation[15] == 0) return MatrixIdentity();
    const float scale = static_cast<float>(rotation[15]);
    ModelMatrix m{};
    // Only the upper 3x3 block is copied, so the last row and column are those of the identity
    // whatever the source holds there. With a rotation[15] of 1024, an element of 512 becomes 0.5.
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c) m[c * 4 + r] = static_cast<float>(rotation[c * 4 + r]) / scale;
    m[15] = 1;
    return m;
}

} // namespace Veltor::Tesk
