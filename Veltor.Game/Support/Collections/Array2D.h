#pragma once

// A rectangular two-dimensional array indexed (i, j), i along the width
// (dimension 0) and j along the height (dimension 1), with bounds-checked
// access. Cells are held in one block, row i after row i - 1.

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltor {

template <class T>
class Array2D {
public:
    Array2D() = default;
    // ArgumentOutOfRangeError for a negative length.
    Array2D(int32_t width, int32_t height, const T& fill = T{}) : width_(width), height_(height) {
        if (width < 0) throw ArgumentOutOfRangeError("width", fmt::format("The width must not be negative: {}", width));
        if (height < 0)
            throw ArgumentOutOfRangeError("height", fmt::format("The height must not be negative: {}", height));
        cells_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Cell{fill});
    }

    int32_t Width() const noexcept { return width_; }
    int32_t Height() const noexcept { return height_; }

    bool InBounds(int32_t i, int32_t j) const noexcept { return i >= 0 && i < width_ && j >= 0 && j < height_; }

    // IndexOutOfRangeError outside the array.
    T& operator()(int32_t i, int32_t j) { return cells_[Offset(i, j)].value; }
    const T& operator()(int32_t i, int32_t j) const { return cells_[Offset(i, j)].value; }

    friend bool operator==(const Array2D&, const Array2D&) = default;

private:
    // A wrapper keeps std::vector<bool> from packing the cells, so every
    // cell has an address.
    struct Cell {
        T value;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    std::size_t Offset(int32_t i, int32_t j) const {
        if (!InBounds(i, j))
            throw IndexOutOfRangeError(
                fmt::format("Index ({}, {}) is outside the {} x {} array.", i, j, width_, height_));
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(j);
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Cell> cells_;
};

} // namespace Veltor
