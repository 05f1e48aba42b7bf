#pragma once

// The world's entities by ID, kept in one vector sorted by ascending ID. IDs
// only grow, so adding is almost always an append, and the per-frame walks
// (the tick, the synchronisation hash) read one dense array instead of
// chasing tree nodes. Removal shifts the later entries; it happens at frame
// end, not during the walks.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Veltor {

class SimEntity;

class EntityTable {
public:
    using Entry = std::pair<uint32_t, std::shared_ptr<SimEntity>>;

    // False (nothing changes) when the ID is taken.
    bool Add(uint32_t id, std::shared_ptr<SimEntity> entity) {
        auto at = LowerBound(id);
        if (at != entries_.end() && at->first == id) return false;
        entries_.emplace(at, id, std::move(entity));
        return true;
    }
    bool Remove(uint32_t id) {
        auto at = LowerBound(id);
        if (at == entries_.end() || at->first != id) return false;
        entries_.erase(at);
        return true;
    }
    SimEntity* Find(uint32_t id) const {
        // IDs are handed out one after the other and few entities leave, so
        // an ID is mostly found at its distance from the first one; command
        // records look up several IDs each.
        if (!entries_.empty() && id >= entries_.front().first) {
            const std::size_t guess = id - entries_.front().first;
            if (guess < entries_.size() && entries_[guess].first == id) return entries_[guess].second.get();
        }
        auto at = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& e, uint32_t key) { return e.first < key; });
        return at == entries_.end() || at->first != id ? nullptr : at->second.get();
    }
    // The index of the first entry whose ID is above the ID.
    std::size_t IndexAfter(uint32_t id) const {
        return static_cast<std::size_t>(std::upper_bound(entries_.begin(), entries_.end(), id,
                                                         [](uint32_t key, const Entry& e) { return key < e.first; }) -
                                        entries_.begin());
    }

    const Entry& operator[](std::size_t i) const noexcept { return entries_[i]; }
    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    auto begin() const noexcept { return entries_.begin(); }
    auto end() const noexcept { return entries_.end(); }

private:
    std::vector<Entry>::iterator LowerBound(uint32_t id) {
        // The common case first: a new entity has the highest ID.
        if (entries_.empty() || entries_.back().first < id) return entries_.end();
        return std::lower_bound(entries_.begin(), entries_.end(), id,
                                [](const Entry& e, uint32_t key) { return e.first < key; });
    }

    std::vector<Entry> entries_;
};

} // namespace Veltor
