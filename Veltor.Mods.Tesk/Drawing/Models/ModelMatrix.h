#pragma once

// The float matrices of voxel model drawing: 16 floats in column-major order,
// element (row r, column c) at index 4 c + r, so that a vector is a column
// and M v multiplies from the left. Drawing only: nothing here reaches the
// simulation, and single precision is what the drawing computes in.

#include "Veltor.Game/Primitives/Int4x4.h"

#include <array>
#include <optional>

namespace Veltor::Tesk {

using ModelMatrix = std::array<float, 16>;
using ModelVector = std::array<float, 4>;

ModelMatrix MatrixIdentity() noexcept;
// a b: b is applied first.
ModelMatrix MatrixMultiply(const ModelMatrix& a, const ModelMatrix& b) noexcept;
// None when the determinant is 0.
std::optional<ModelMatrix> MatrixInvert(const ModelMatrix& m) noexcept;
ModelMatrix MatrixTranslation(float x, float y, float z) noexcept;
ModelMatrix MatrixScale(float x, float y, float z) noexcept;
ModelVector MatrixTransformVector(const ModelMatrix& m, const ModelVector& v) noexcept;
// (x / w, y / w, z / w, 1); a zero w divides as floats do.
ModelVector MatrixDivideByW(const ModelVector& v) noexcept;
// An integer rotation matrix (column-major like ours, scaled by m15) as a
// float matrix of unit scale, element by element, so that it turns a
// vector as Int3Offset::Rotate does; a zero m15 gives the identity.
ModelMatrix MatrixFromRotation(const Int4x4& rotation) noexcept;

} // namespace Veltor::Tesk
