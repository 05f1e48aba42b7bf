#pragma once

// Parts for the gatherer tests: a storage of one capacity, a host's
// acceptor that takes what the test lets it, a resource field on the
// world entity and a claim layer that refuses the cells it is given.

#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Interfaces/ResourceAcceptor.h"
#include "Veltor.Mods.Common/Interfaces/ResourceClaimLayer.h"
#include "Veltor.Mods.Common/Interfaces/ResourceStorage.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Takes every type unless it is given the only types it takes.
class Tank final : public Object, public ResourceStorage {
public:
    explicit Tank(int32_t capacity, std::set<std::string> takes = {}) : capacity(capacity), takes(std::move(takes)) {}
    int32_t Total() const override {
        int32_t sum = 0;
        for (const auto& [type, amount] : held) sum += amount;
        return sum;
    }
    int32_t Capacity() const override { return capacity; }
    int32_t RoomFor(const std::string& type) const override {
        return Takes(type) ? std::max(capacity - Total(), 0) : 0;
    }
    bool Takes(const std::string& type) const { return takes.empty() || takes.contains(type); }
    bool Offer(ResourceAmounts& offered) override {
        for (auto& [type, amount] : offered) {
            if (!Takes(type)) continue;
            const int32_t taken = std::min(amount, std::max(capacity - Total(), 0));
            if (taken <= 0) continue;
            // Named apart: clang 14 (the fuzz builds) cannot capture a structured binding.
            const std::string& kind = type;
            auto at = std::find_if(held.begin(), held.end(), [&](const auto& p) { return p.first == kind; });
            if (at == held.end())
                held.emplace_back(type, taken);
            else
                at->second += taken;
            amount -= taken;
        }
        return std::any_of(offered.begin(), offered.end(), [](const auto& p) { return p.second > 0; });
    }
    void Remove(const std::string& type, int32_t amount) override {
        for (auto& [t, a] : held)
            if (t == type) a -= amount;
        std::erase_if(held, [](const auto& p) { return p.second <= 0; });
    }
    ResourceAmounts Held() const override { return held; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Tank>("GatherTestTank").Interface<ResourceStorage>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t capacity;
    std::set<std::string> takes;
    ResourceAmounts held;
};

class Silo final : public Object, public ResourceAcceptor {
public:
    int32_t Accept(SimEntity&, const std::string& type, int32_t amount) override {
        const int32_t taken = std::min(amount, takesUpTo);
        if (taken > 0) received[type] += taken;
        return taken;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Silo>("GatherTestSilo").Interface<ResourceAcceptor>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t takesUpTo = 1000;
    std::map<std::string, int32_t> received;
};

// Resources by cell; a cell emptied loses its type.
class Field final : public Object, public ResourceLayer, public ResourceClaimLayer {
public:
    int32_t MaxDensity(std::string_view) const override { return 12; }
    bool CanAddResource(std::string_view, PackedCell, bool) const override { return true; }
    ResourceCellContents ContentsAt(PackedCell cell) const override {
        auto it = cells.find(Key(cell));
        return it == cells.end() ? ResourceCellContents{} : it->second;
    }
    int32_t AddResource(std::string_view type, PackedCell cell, int32_t amount) override {
        ResourceCellContents& c = cells[Key(cell)];
        c.Type = type;
        c.Density += amount;
        return amount;
    }
    int32_t RemoveResource(std::string_view, PackedCell cell, int32_t amount) override {
        auto it = cells.find(Key(cell));
        if (it == cells.end()) return 0;
        const int32_t taken = std::min(amount, it->second.Density);
        it->second.Density -= taken;
        if (it->second.Density <= 0) cells.erase(it);
        return taken;
    }
    void ClearResource(PackedCell cell) override { cells.erase(Key(cell)); }
    // Claims: the cells in claimed are held by someone outside the test;
    // the others by the entities that took them, while those live.
    bool ForKey(SimEntity& entity, PackedCell cell) override {
        if (!IsFreeFor(entity, cell)) return false;
        Unregister(entity);
        holders.push_back({entity.weak_from_this(), &entity, Key(cell)});
        return true;
    }
    bool IsFreeFor(const SimEntity& entity, PackedCell cell) const override {
        if (claimed.contains(Key(cell))) return false;
        return std::none_of(holders.begin(), holders.end(), [&](const Holder& h) {
            const auto held = h.entity.lock();
            return h.key == Key(cell) && held != nullptr && held.get() != &entity && !held->IsDead();
        });
    }
    void Unregister(const SimEntity& entity) override {
        std::erase_if(holders, [&](const Holder& h) { return h.raw == &entity; });
    }
    std::optional<std::pair<int32_t, int32_t>> ClaimOf(const SimEntity& entity) const {
        for (const Holder& h : holders)
            if (h.raw == &entity) return h.key;
        return std::nullopt;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Field>("GatherTestField").Interface<ResourceLayer>().Interface<ResourceClaimLayer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    static std::pair<int32_t, int32_t> Key(PackedCell cell) { return {cell.X(), cell.Y()}; }
    std::map<std::pair<int32_t, int32_t>, ResourceCellContents> cells;
    std::set<std::pair<int32_t, int32_t>> claimed;
    struct Holder {
        std::weak_ptr<SimEntity> entity;
        const SimEntity* raw; // compared only, never followed
        std::pair<int32_t, int32_t> key;
    };
    std::vector<Holder> holders;
};

} // namespace Veltor::Common::Testing
