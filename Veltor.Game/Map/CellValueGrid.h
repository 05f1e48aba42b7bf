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
#include <cstdint>
#include <type_traits>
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
        const auto index = static_cast<uint32_t>(IndexOf(mc));
        if (index < FastWriteLimit()) [[likely]]
            this->RawEntries()[index] = value;
        else
            SetAndNotify(mc.U, mc.V, value);
    }
    // Stores the value, then tells the listeners the cell as given (its
    // layer included).
    void Set(PackedCell cell, const T& value) {
        const auto index = static_cast<uint32_t>(IndexOf(cell));
        if (index < FastWriteLimit()) [[likely]]
            this->RawEntries()[index] = value;
        else
            SetAndNotify(cell, value);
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
            for (int32_t u = 0; u < columns; ++u)
                copy->SetAtMapCoord(MapCoord(u, v), this->GetAtMapCoord(MapCoord(u, v)));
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
        ChangeListenerCount(+1);
        return id;
    }
    // False when the id is not (or no longer) attached.
    bool RemoveCellChanged(EventHandlerId id) {
        if (!cellChanged_.Remove(id)) return false;
        ChangeListenerCount(-1);
        return true;
    }
    bool HasListeners() const noexcept { return (writeState_.load(std::memory_order_relaxed) >> 32) != 0; }

private:
    // How values reach the slow writes: small ones in registers, so that the
    // fast path never has to keep the value in memory for them.
    using ValueArgument = std::conditional_t<std::is_trivially_copyable_v<T> && sizeof(T) <= 16, T, const T&>;

    // The write state in one word, so that a write tests one number: the
    // listener count in the high half and, in the low half, the entry count
    // while nobody listens and 0 while anybody does. A write whose index is
    // below the low half stores and is done; any other takes the slow path,
    // which checks the index as every accessor does and tells the listeners.
    uint32_t FastWriteLimit() const noexcept {
        return static_cast<uint32_t>(writeState_.load(std::memory_order_relaxed));
    }
    void ChangeListenerCount(int32_t change) noexcept {
        uint64_t state = writeState_.load(std::memory_order_relaxed), next = 0;
        do {
            const uint64_t listeners = (state >> 32) + static_cast<uint64_t>(static_cast<int64_t>(change));
            next = listeners << 32 | (listeners == 0 ? static_cast<uint32_t>(this->CellCount()) : 0u);
        } while (!writeState_.compare_exchange_weak(state, next, std::memory_order_relaxed));
    }

    // Out of line, so that the write loops of callers stay small.
    [[gnu::noinline]] void SetAndNotify(int32_t u, int32_t v, ValueArgument value) {
        this->SetAtMapCoord(MapCoord(u, v), value);
        if (HasListeners()) cellChanged_.Raise(MapCoord(u, v).ToCell(this->GridTypeValue()));
    }
    [[gnu::noinline]] void SetAndNotify(PackedCell cell, ValueArgument value) {
        this->RawEntries()[this->Checked(IndexOf(cell))] = value;
        if (HasListeners()) cellChanged_.Raise(cell);
    }

    Event<PackedCell> cellChanged_;
    std::atomic<uint64_t> writeState_{static_cast<uint32_t>(this->CellCount())};
};

} // namespace Veltor
