#pragma once

// The storage of a per-cell grid: one value of T for every map coordinate of
// a Width x Height rectangle, row by row (the value of (U, V) is entry
// V * Width + U), with the grid type that decides how cells map onto it.
//
// The members here read and write the entries directly and never notify
// anyone: they serve bulk loading and code that reports its own changes.
// CellValueGrid adds cell addressing and change notification, PlainCellGrid
// nothing.
//
// Accessors check only the entry index, as an unsigned number against the
// entry count: a coordinate outside the columns (U = Width) addresses the
// next row as long as the index stays inside the entries. Use Contains first
// where that matters. Value elements are held by value in one block; every
// element type, bool included, is stored as plain T.

#include "Veltor.Game/Map/GridType.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

namespace Veltor {

class GridMap;

namespace Detail {
// The grid type of the map's GridShape and the map's size (defined with
// GridMap, so that the grids need not include it).
int32_t GridTypeOfMap(const GridMap& map);
Int2Pair SizeOfMap(const GridMap& map);

[[noreturn]] void ThrowCellIndexOutOfRange(int32_t index, int32_t count);
[[noreturn]] void ThrowBadGridSize(Int2Pair size);
} // namespace Detail

template <class T>
class CellGridBase {
public:
    // ArgumentOutOfRangeError ("size") for a negative width or height, or
    // one whose cell count does not fit an int32.
    CellGridBase(int32_t gridType, Int2Pair size) { Init(gridType, size); }
    CellGridBase(GridType type, Int2Pair size) : CellGridBase(ToInt(type), size) {}
    // The map's grid type and size.
    explicit CellGridBase(const GridMap& map) : CellGridBase(Detail::GridTypeOfMap(map), Detail::SizeOfMap(map)) {}

    virtual ~CellGridBase() = default;
    CellGridBase(const CellGridBase&) = delete;
    CellGridBase& operator=(const CellGridBase&) = delete;

    int32_t Width() const noexcept { return width_; }
    int32_t Height() const noexcept { return height_; }
    Int2Pair Size() const noexcept { return {width_, height_}; }
    // 0 rectangular; any other value diamond (1 also rejects cells with
    // X < Y in the cell-addressed tests of CellValueGrid).
    int32_t GridTypeValue() const noexcept { return gridType_; }
    // Always (0, 0, Width, Height).
    const IntRect& Bounds() const noexcept { return bounds_; }
    int32_t CellCount() const noexcept { return count_; }

    std::span<T> Entries() noexcept { return {entries_.get(), static_cast<std::size_t>(count_)}; }
    std::span<const T> Entries() const noexcept { return {entries_.get(), static_cast<std::size_t>(count_)}; }

    // V * Width + U in 32 bits; no range check.
    int32_t IndexOf(MapCoord mc) const noexcept { return mc.V * static_cast<int32_t>(stride_) + mc.U; }
    // (index mod Width, index / Width), truncating. DivideByZeroError for a
    // zero Width, OverflowError for the smallest int32 over a Width of -1.
    MapCoord MapCoordOf(int32_t index) const { return {Remainder(index, width_), Divide(index, width_)}; }

    // IndexOutOfRangeError outside the entries.
    const T& GetAtIndex(int32_t index) const { return entries_[Checked(index)]; }
    void SetAtIndex(int32_t index, const T& value) { entries_[Checked(index)] = value; }
    const T& GetAtMapCoord(MapCoord mc) const { return entries_[Checked(IndexOf(mc))]; }
    void SetAtMapCoord(MapCoord mc, const T& value) { entries_[Checked(IndexOf(mc))] = value; }
    // The entry itself, for changing it in place.
    T& MutableAt(MapCoord mc) { return entries_[Checked(IndexOf(mc))]; }

    // 0 <= U < Width and 0 <= V < Height.
    bool Contains(MapCoord mc) const noexcept { return bounds_.Contains(mc.U, mc.V); }
    // The nearest coordinate inside the grid. The lower limit is applied
    // first, so an empty grid gives -1 in that component.
    MapCoord Clamp(MapCoord mc) const noexcept {
        return {std::min(mc.U < 1 ? 0 : mc.U, width_ - 1), std::min(mc.V < 1 ? 0 : mc.V, height_ - 1)};
    }

    // The first index at or after start whose entry equals value, or -1.
    // ArgumentOutOfRangeError ("start") for a start outside 0..CellCount.
    int32_t FindValue(const T& value, int32_t start) const {
        if (start < 0 || start > count_)
            throw ArgumentOutOfRangeError("start", fmt::format("The start {} lies outside 0..{}.", start, count_));
        const T* begin = entries_.get();
        const T* found = std::find(begin + start, begin + count_, value);
        return found == begin + count_ ? -1 : static_cast<int32_t>(found - begin);
    }

    // Whole-grid changes without any notification.
    // ArgumentError ("other") unless both grids have the same size and grid
    // type; nothing is copied then.
    void CopyAllFrom(const CellGridBase& other) {
        if (other.width_ != width_ || other.height_ != height_ || other.gridType_ != gridType_)
            throw ArgumentError(
                fmt::format("A {}x{} grid of type {} cannot take the values of a {}x{} grid of type {}.", width_,
                            height_, gridType_, other.width_, other.height_, other.gridType_),
                "other");
        std::copy(other.entries_.get(), other.entries_.get() + count_, entries_.get());
    }
    void ClearAll() { FillAll(T{}); }
    void FillAll(const T& value) { std::fill(entries_.get(), entries_.get() + count_, value); }

    // The whole-grid changes as callers should use them; CellValueGrid
    // refuses them while it has listeners.
    virtual void CopyValuesFrom(const CellGridBase& other) { CopyAllFrom(other); }
    virtual void Clear() { ClearAll(); }
    virtual void Fill(const T& value) { FillAll(value); }

    // The entries in index order: row by row, U ascending within a row.
    T* begin() noexcept { return entries_.get(); }
    T* end() noexcept { return entries_.get() + count_; }
    const T* begin() const noexcept { return entries_.get(); }
    const T* end() const noexcept { return entries_.get() + count_; }

protected:
    std::size_t Checked(int32_t index) const {
        const auto unsignedIndex = static_cast<uint32_t>(index);
        if (unsignedIndex >= limit_) [[unlikely]]
            Detail::ThrowCellIndexOutOfRange(index, count_);
        // Widened from the unsigned form, which costs no instruction (the
        // signed one needs a sign extension); both are the same number here.
        return unsignedIndex;
    }
    T* RawEntries() noexcept { return entries_.get(); }
    const T* RawEntries() const noexcept { return entries_.get(); }

private:
    void Init(int32_t gridType, Int2Pair size) {
        int32_t count = 0;
        if (size.X < 0 || size.Y < 0 || __builtin_mul_overflow(size.X, size.Y, &count)) Detail::ThrowBadGridSize(size);
        width_ = size.X;
        height_ = size.Y;
        bounds_ = IntRect(0, 0, width_, height_);
        gridType_ = gridType;
        count_ = count;
        stride_ = width_;
        limit_ = static_cast<uint64_t>(count);
        entries_ = std::make_unique<T[]>(static_cast<std::size_t>(count));
    }

    std::unique_ptr<T[]> entries_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t gridType_ = 0;
    int32_t count_ = 0;
    // Width and count again, in types that a store of an int32 element
    // cannot alias, so that loops over accessors keep them in registers.
    int64_t stride_ = 0;
    uint64_t limit_ = 0;
    IntRect bounds_;
};

} // namespace Veltor
