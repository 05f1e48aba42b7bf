#pragma once

// The per-cell layer of a map: one value of T per map coordinate, addressed
// by MapCoord (storage coordinates) or by PackedCell (the world's cells,
// converted with the grid type), telling its listeners about every
// single-cell write. Terrain tiles, resources, heights, ramps and the
// per-cell tables of the rules are instances of it.
//
// Whole-grid changes (CopyValuesFrom, Clear, Fill) would change many cells
// without telling the listeners, so they are refused while any listener is
// attached; the direct members of CellGridBase bypass that on purpose.
//
// Listeners are added and removed lock-free from any thread; reads and
// writes of entries are not synchronised. A listener runs on the writing
// thread before Set returns.

#include "Veltor.Game/Map/CellGridBase.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Event.h"

#include <atomic>
#include <memory>

namespace Veltor {

namespace Detail {
[[noreturn]] void ThrowGuardedCopy();
[[noreturn]] void ThrowGuardedClear();
} // namespace Detail

template <class T>
class CellValueGrid final : public CellGridBase<T> {
    using Base = CellGridBase<T>;

public:
    using Base::Base;
    using Base::Clamp;
    using Base::Contains;
    using Base::IndexOf;

    // The storage index of the cell's map coordinate; no range check. Every
    // grid type other than 0 takes the diamond mapping.
    int32_t IndexOf(PackedCell cell) const noexcept { return IndexOf(cell.ToMapCoord(this->GridTypeValue())); }

    // IndexOutOfRangeError outside the entries.
    const T& operator[](MapCoord mc) const { return this->GetAtMapCoord(mc); }
    const T& operator[](PackedCell cell) const { return this->RawEntries()[this->Checked(IndexOf(cell))]; }

    // Stores the value, then tells the listeners the cell of the coordinate
    // (layer 0). Nothing is stored or told when the index is outside.
    void Set(MapCoord mc, const T& value) {
        this->RawEntries()[this->Checked(IndexOf(mc))] = value;
        if (listeners_.load(std::memory_order_relaxed) != 0) [[unlikely]]
            Notify(mc);
    }
    // Stores the value, then tells the listeners the cell as given (its
    // layer included).
    void Set(PackedCell cell, const T& value) {
        this->RawEntries()[this->Checked(IndexOf(cell))] = value;
        if (listeners_.load(std::memory_order_relaxed) != 0) [[unlikely]]
            Notify(cell);
    }

    // The cell's value and true; false with a default value when the cell
    // lies outside the grid (on grid type 1 every cell with X < Y does).
    bool TryGetValue(PackedCell cell, T& value) const {
        if (!Contains(cell)) {
            value = T{};
            return false;
        }
        value = this->RawEntries()[this->Checked(IndexOf(cell))];
        return true;
    }
    bool Contains(PackedCell cell) const noexcept {
        if (this->GridTypeValue() == 1 && cell.X() < cell.Y()) return false;
        return Contains(cell.ToMapCoord(this->GridTypeValue()));
    }
    // The cell of the clamped map coordinate, layer 0 (no X < Y rejection).
    PackedCell Clamp(PackedCell cell) const noexcept {
        return Clamp(cell.ToMapCoord(this->GridTypeValue())).ToCell(this->GridTypeValue());
    }

    // A new grid of the same grid type and the new size, filled with fill
    // and given this grid's values where the two overlap. This grid and its
    // listeners stay as they are; the copy starts without listeners.
    std::unique_ptr<CellValueGrid> ResizedCopy(Int2Pair size, const T& fill) const {
        auto copy = std::make_unique<CellValueGrid>(this->GridTypeValue(), size);
        copy->Fill(fill);
        const int32_t rows = std::min(this->Height(), size.Y), columns = std::min(this->Width(), size.X);
        for (int32_t v = 0; v < rows; ++v)
            for (int32_t u = 0; u < columns; ++u) copy->SetAtMapCoord(MapCoord(u, v), this->GetAtMapCoord(MapCoord(u, v)));
        return copy;
    }

    // InvalidOperationError while a listener is attached; nothing changes.
    void CopyValuesFrom(const CellGridBase<T>& other) override {
        if (HasListeners()) Detail::ThrowGuardedCopy();
        this->CopyAllFrom(other);
    }
    void Clear() override {
        if (HasListeners()) Detail::ThrowGuardedClear();
        this->ClearAll();
    }
    void Fill(const T& value) override {
        if (HasListeners()) Detail::ThrowGuardedClear();
        this->FillAll(value);
    }

    // The same handler may be added twice; each addition has its own id.
    EventHandlerId AddCellChanged(std::function<void(PackedCell)> handler) {
        EventHandlerId id = cellChanged_.Add(std::move(handler));
        listeners_.fetch_add(1, std::memory_order_relaxed);
        return id;
    }
    // False when the id is not (or no longer) attached.
    bool RemoveCellChanged(EventHandlerId id) {
        if (!cellChanged_.Remove(id)) return false;
        listeners_.fetch_sub(1, std::memory_order_relaxed);
        return true;
    }
    bool HasListeners() const noexcept { return listeners_.load(std::memory_order_relaxed) != 0; }

private:
    // Out of line, so that the write loops of callers stay small.
    [[gnu::noinline, gnu::cold]] void Notify(PackedCell cell) const { cellChanged_.Raise(cell); }
    [[gnu::noinline, gnu::cold]] void Notify(MapCoord mc) const { cellChanged_.Raise(mc.ToCell(this->GridTypeValue())); }

    Event<PackedCell> cellChanged_;
    // Mirrors the handler count, so that a write tests one plain integer.
    std::atomic<int32_t> listeners_{0};
};

} // namespace Veltor
