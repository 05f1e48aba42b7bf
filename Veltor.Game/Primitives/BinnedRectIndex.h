#pragma once

// A spatial index of items that each cover an integer rectangle of a plane
// of fixed size. The plane is cut into square bins, and an item is filed in
// every bin its rectangle touches, so that a point or box query looks only
// at the bins concerned. The entity index of the world and the map's
// spatial lookups keep their items in it.
//
// Items are compared with Hash and Equal; within a bin they are walked in
// the order they were filed, so results are deterministic; a box query
// yields an item that spans several bins in the first of them it walks, so
// it needs no set of items seen. Queries are lazy
// ranges: each begin() starts a fresh walk, and a walk fails
// (InvalidOperationError) when the index changes under it. One thread uses
// an index at a time.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Veltor {

template <class T, class Hash = std::hash<T>, class Equal = std::equal_to<T>>
class BinnedRectIndex {
public:
    using Bin = OrderedMap<T, IntRect, Hash, Equal>;

    struct BinSpan {
        int32_t RowFrom = 0;
        int32_t RowTo = 0;
        int32_t ColumnFrom = 0;
        int32_t ColumnTo = 0;
        bool IsEmpty() const { return RowFrom >= RowTo || ColumnFrom >= ColumnTo; }
    };

    // Columns and rows are the plane's width and height over the bin size,
    // rounded up. DivideByZeroError for a bin size of 0,
    // ArgumentOutOfRangeError for a negative size.
    BinnedRectIndex(int32_t width, int32_t height, int32_t binSize)
        : rows_(DivideAwayFromZero(height, binSize)), columns_(DivideAwayFromZero(width, binSize)), binSize_(binSize) {
        if (width < 0) throw ArgumentOutOfRangeError("width", fmt::format("The width {} is negative.", width));
        if (height < 0) throw ArgumentOutOfRangeError("height", fmt::format("The height {} is negative.", height));
        if (binSize < 0) throw ArgumentOutOfRangeError("binSize", fmt::format("The bin size {} is negative.", binSize));
        bins_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_));
    }

    int32_t Rows() const noexcept { return rows_; }
    int32_t Columns() const noexcept { return columns_; }
    int32_t Cols() const noexcept { return columns_; }
    int32_t BinSize() const noexcept { return binSize_; }
    std::size_t Count() const noexcept { return items_.Count(); }

    // Files the item in the bins of the rectangle. ArgumentError, and no
    // change, for a rectangle of zero width or height or an item already
    // present.
    void Add(const T& item, const IntRect& rect) {
        ValidateBounds(item, rect);
        items_.Add(item, rect);
        ++version_;
        VisitBins(rect, [&](Bin& bin) { AddToBin(bin, item, rect); });
    }

    // Moves the item to a new rectangle. ArgumentError for a rectangle of
    // zero width or height, KeyNotFoundError for an unknown item; either
    // leaves the index unchanged.
    void Update(const T& item, const IntRect& rect) {
        ValidateBounds(item, rect);
        IntRect& stored = items_.Get(item);
        ++version_;
        VisitBins(stored, [&](Bin& bin) { RemoveFromBin(bin, item, stored); });
        stored = rect;
        VisitBins(rect, [&](Bin& bin) { AddToBin(bin, item, rect); });
    }

    // False when the item was not present.
    bool Remove(const T& item) {
        const IntRect* stored = items_.Find(item);
        if (stored == nullptr) return false;
        ++version_;
        VisitBins(*stored, [&](Bin& bin) { RemoveFromBin(bin, item, *stored); });
        items_.Remove(item);
        return true;
    }

    bool Contains(const T& item) const { return items_.Contains(item); }
    // The item's rectangle, or null.
    const IntRect* Find(const T& item) const { return items_.Find(item); }

    // IndexOutOfRangeError outside the bins.
    const Bin& BinAt(int32_t row, int32_t column) const {
        if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
            throw IndexOutOfRangeError(
                fmt::format("There is no bin ({}, {}) in {} rows and {} columns.", row, column, rows_, columns_));
        return bins_[Slot(row, column)];
    }

    IntRect BinBounds(int32_t row, int32_t column) const {
        return {column * binSize_, row * binSize_, binSize_, binSize_};
    }

    // The half-open ranges of the bins that the rectangle touches, clipped
    // to the plane; a negative width or height counts from the other corner.
    BinSpan BinRange(const IntRect& rect) const {
        int32_t x2 = rect.X + rect.Width;
        int32_t y2 = rect.Y + rect.Height;
        BinSpan span;
        span.RowFrom = std::max(0, Divide(std::min(rect.Y, y2), binSize_));
        span.RowTo = std::min(rows_, DivideAwayFromZero(std::max(rect.Y, y2), binSize_));
        span.ColumnFrom = std::max(0, Divide(std::min(rect.X, x2), binSize_));
        span.ColumnTo = std::min(columns_, DivideAwayFromZero(std::max(rect.X, x2), binSize_));
        return span;
    }

    // ArgumentError naming the rectangle (and the item, where it can be
    // written) for a rectangle of zero width or height; negative sizes pass.
    static void ValidateBounds(const T& item, const IntRect& rect) {
        if (rect.Width != 0 && rect.Height != 0) return;
        if constexpr (fmt::is_formattable<T>::value)
            throw ArgumentError(fmt::format("The rectangle {} of {} has no area.", rect.ToString(), item), "bounds");
        else
            throw ArgumentError(fmt::format("The rectangle {} has no area.", rect.ToString()), "bounds");
    }

    // The two changes the index makes to each bin an item's rectangle
    // touches; MutateBins applies one of them (or any action of the same
    // form) to every such bin.
    static void AddToBin(Bin& bin, const T& item, const IntRect& rect) { bin.Set(item, rect); }
    static void RemoveFromBin(Bin& bin, const T& item, const IntRect&) { bin.Remove(item); }
    template <class Action>
    void MutateBins(const T& item, const IntRect& rect, Action&& action) {
        ++version_;
        VisitBins(rect, [&](Bin& bin) { action(bin, item, rect); });
    }

    class AtRange;
    class InBoxRange;

    // The items whose rectangle holds the point (half-open). A point outside
    // the plane is looked up in the nearest edge bin.
    AtRange At(Int2Pair point) const { return AtRange(*this, point); }
    // The items whose rectangle overlaps the box (strictly: sharing an edge
    // is not enough), each once.
    InBoxRange InBox(const IntRect& box) const { return InBoxRange(*this, box); }
    AtRange ItemsAt(Int2Pair point) const { return At(point); }
    InBoxRange ItemsInBox(const IntRect& box) const { return InBox(box); }

    // Every item with its rectangle, in the order they were added.
    const OrderedMap<T, IntRect, Hash, Equal>& Entries() const noexcept { return items_; }
    // The items, or their rectangles, in the same order: live views.
    template <bool Keys>
    class EntryView {
    public:
        using Map = OrderedMap<T, IntRect, Hash, Equal>;
        class Iterator {
        public:
            using value_type = std::conditional_t<Keys, T, IntRect>;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            explicit Iterator(typename Map::const_iterator it) : it_(it) {}
            const value_type& operator*() const {
                if constexpr (Keys)
                    return it_->first;
                else
                    return it_->second;
            }
            Iterator& operator++() {
                ++it_;
                return *this;
            }
            Iterator operator++(int) {
                Iterator old = *this;
                ++it_;
                return old;
            }
            friend bool operator==(const Iterator&, const Iterator&) = default;

        private:
            typename Map::const_iterator it_{};
        };
        explicit EntryView(const Map& map) : map_(&map) {}
        Iterator begin() const { return Iterator(map_->begin()); }
        Iterator end() const { return Iterator(map_->end()); }
        std::size_t size() const { return map_->Count(); }

    private:
        const Map* map_;
    };
    EntryView<true> Items() const { return EntryView<true>(items_); }
    EntryView<false> ItemBounds() const { return EntryView<false>(items_); }
    EntryView<false> AllBounds() const { return ItemBounds(); }

    // A walk over one query; ends at end().
    class AtRange {
    public:
        struct Sentinel {};
        class Iterator {
        public:
            using value_type = T;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            const T& operator*() const { return (*bin_).At(position_).first; }
            Iterator& operator++() {
                ++position_;
                Settle();
                return *this;
            }
            void operator++(int) { ++*this; }
            friend bool operator==(const Iterator& it, Sentinel) { return it.bin_ == nullptr; }

        private:
            friend class AtRange;
            Iterator(const BinnedRectIndex* index, const Bin* bin, Int2Pair point)
                : index_(index), bin_(bin), point_(point), version_(index->version_) {
                Settle();
            }
            void Settle() {
                if (bin_ == nullptr) return;
                index_->CheckVersion(version_);
                for (; position_ < bin_->Count(); ++position_)
                    if (bin_->At(position_).second.Contains(point_)) return;
                bin_ = nullptr;
            }
            const BinnedRectIndex* index_ = nullptr;
            const Bin* bin_ = nullptr;
            Int2Pair point_;
            uint64_t version_ = 0;
            std::size_t position_ = 0;
        };

        AtRange(const BinnedRectIndex& index, Int2Pair point) : index_(&index), point_(point) {}
        // A query is walked afresh from begin(); it has no reset of its own.
        [[noreturn]] void Reset() const { throw NotSupportedError("A bin query cannot be reset; walk it again."); }
        Iterator begin() const {
            const BinnedRectIndex& index = *index_;
            if (index.rows_ == 0 || index.columns_ == 0) return Iterator{};
            int32_t column = std::clamp(Divide(point_.X, index.binSize_), 0, index.columns_ - 1);
            int32_t row = std::clamp(Divide(point_.Y, index.binSize_), 0, index.rows_ - 1);
            return Iterator(&index, &index.bins_[index.Slot(row, column)], point_);
        }
        Sentinel end() const { return {}; }

    private:
        const BinnedRectIndex* index_;
        Int2Pair point_;
    };

    class InBoxRange {
    public:
        struct Sentinel {};
        class Iterator {
        public:
            using value_type = T;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            const T& operator*() const { return state_->Current().first; }
            Iterator& operator++() {
                state_->Advance();
                if (state_->Done()) state_.reset();
                return *this;
            }
            void operator++(int) { ++*this; }
            friend bool operator==(const Iterator& it, Sentinel) { return !it.state_.has_value(); }

        private:
            friend class InBoxRange;
            struct State {
                const BinnedRectIndex* Index = nullptr;
                IntRect Box;
                BinSpan Span;
                uint64_t Version = 0;
                int32_t Row = 0;
                int32_t Column = 0;
                std::size_t Position = 0;
                bool Started = false;

                const Bin& CurrentBin() const { return Index->bins_[Index->Slot(Row, Column)]; }
                const typename Bin::Entry& Current() const { return CurrentBin().At(Position); }
                bool Done() const { return Row >= Span.RowTo; }
                // Moves to the next item to yield, from the current position
                // (after it, once started).
                void Advance() {
                    Index->CheckVersion(Version);
                    if (Started) ++Position;
                    Started = true;
                    while (!Done()) {
                        const Bin& bin = CurrentBin();
                        IntRect bounds = Index->BinBounds(Row, Column);
                        for (; Position < bin.Count(); ++Position) {
                            const auto& [item, rect] = bin.At(Position);
                            if (!rect.IntersectsWith(Box)) continue;
                            if (rect.X >= bounds.X && rect.Y >= bounds.Y && rect.Width > 0 && rect.Height > 0 &&
                                rect.X + rect.Width <= bounds.X + bounds.Width &&
                                rect.Y + rect.Height <= bounds.Y + bounds.Height)
                                return; // in this bin alone
                            // An item in several bins is yielded in the first of them the walk
                            // reaches: the walk goes row by row, so that is the bin at the
                            // larger of both first rows and the larger of both first columns.
                            BinSpan own = Index->BinRange(rect);
                            if (Row == std::max(own.RowFrom, Span.RowFrom) &&
                                Column == std::max(own.ColumnFrom, Span.ColumnFrom))
                                return;
                        }
                        Position = 0;
                        if (++Column >= Span.ColumnTo) {
                            Column = Span.ColumnFrom;
                            ++Row;
                        }
                    }
                }
            };
            explicit Iterator(const State& state) : state_(state) {
                state_->Advance();
                if (state_->Done()) state_.reset();
            }
            std::optional<State> state_;
        };

        InBoxRange(const BinnedRectIndex& index, const IntRect& box) : index_(&index), box_(box) {}
        [[noreturn]] void Reset() const { throw NotSupportedError("A bin query cannot be reset; walk it again."); }
        Iterator begin() const {
            BinSpan span = index_->BinRange(box_);
            if (span.IsEmpty()) return Iterator{};
            typename Iterator::State state;
            state.Index = index_;
            state.Box = box_;
            state.Span = span;
            state.Version = index_->version_;
            state.Row = span.RowFrom;
            state.Column = span.ColumnFrom;
            return Iterator(state);
        }
        Sentinel end() const { return {}; }

    private:
        const BinnedRectIndex* index_;
        IntRect box_;
    };

private:
    static int32_t DivideAwayFromZero(int32_t a, int32_t b) {
        int32_t q = Divide(a, b);
        if (Remainder(a, b) != 0) q += (a < 0) == (b < 0) ? 1 : -1;
        return q;
    }

    std::size_t Slot(int32_t row, int32_t column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }

    template <class F>
    void VisitBins(const IntRect& rect, F&& f) {
        BinSpan span = BinRange(rect);
        for (int32_t row = span.RowFrom; row < span.RowTo; ++row)
            for (int32_t column = span.ColumnFrom; column < span.ColumnTo; ++column) f(bins_[Slot(row, column)]);
    }

    void CheckVersion(uint64_t version) const {
        if (version != version_) throw InvalidOperationError("The binned index changed while a query walked it.");
    }

    std::vector<Bin> bins_;
    OrderedMap<T, IntRect, Hash, Equal> items_;
    int32_t rows_;
    int32_t columns_;
    int32_t binSize_;
    uint64_t version_ = 0; // changes with every change of the items
};

// The name the engine's generic services use for it.
template <class T, class Hash = std::hash<T>, class Equal = std::equal_to<T>>
using SpatialBinIndex = BinnedRectIndex<T, Hash, Equal>;

} // namespace Veltor
