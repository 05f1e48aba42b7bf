#include "Veltor.Game/Simulation/SyncHashPlan.h"

#include "Veltor.Game/Simulation/ComponentContainer.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

namespace {

// The function the entity resolved for the component when it sorted it
// into its slots; looked up afresh for a component it does not list.
const SyncHashFunction& FunctionOf(const SimEntity& entity, const Object& component) {
    for (const SyncHashEntry& e : entity.SyncedComponents())
        if (e.Component == &component) return *e.Function;
    return SyncHashFunctions::ForObject(component);
}

} // namespace

void SyncHashPlan::Refresh(ComponentContainer& synced) {
    const std::size_t from = synced.TakeLowestChange();
    if (from == synced.Count() && components_.size() == from) return;
    components_.resize(from);
    const std::size_t keep = from == 0 ? 0 : components_.back().MembersEnd;
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(keep), members_.end());
    for (std::size_t i = from; i < synced.Count(); ++i) {
        const Object& component = synced.ObjectAt(i);
        FunctionOf(synced.EntityAt(i), component).Resolve(component, members_);
        if (members_.size() > UINT32_MAX) throw OverflowError("Too many synchronised members to hash.");
        components_.push_back(
            Component{static_cast<int32_t>(synced.IdAt(i)) + 1, static_cast<uint32_t>(members_.size())});
    }
}

void SyncHashPlan::Accumulate(int32_t& r, int32_t& n) const {
    // The hashed values are scattered over the components: ask for them
    // well ahead, since the walk itself is only a few instructions each.
    constexpr std::size_t Ahead = 32;
    const SyncHashFunction::ResolvedMember* members = members_.data();
    const std::size_t memberCount = members_.size();
    int32_t sum = r, position = n;
    std::size_t m = 0;
    for (const Component& c : components_) {
        int32_t h = 0;
        for (; m < c.MembersEnd; ++m) {
            if (m + Ahead < memberCount) __builtin_prefetch(members[m + Ahead].Address());
            h ^= members[m].Hash();
        }
        sum += position * c.Weight * h;
        position += 1;
    }
    r = sum;
    n = position;
}

} // namespace Veltor
