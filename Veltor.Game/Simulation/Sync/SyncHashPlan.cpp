#include "Veltor.Game/Simulation/Sync/SyncHashPlan.h"

#include "Veltor.Game/Simulation/Components/ComponentContainer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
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
    weights_.resize(from);
    for (std::size_t i = from; i < synced.Count(); ++i) {
        const Object& component = synced.ObjectAt(i);
        components_.push_back(Component{&component, &FunctionOf(synced.EntityAt(i), component)});
        weights_.push_back(static_cast<int32_t>(synced.IdAt(i)) + 1);
    }
}

void SyncHashPlan::Accumulate(int32_t& r, int32_t& n) const {
    // The components are scattered over the heap and the walk is only a
    // few instructions each: ask for them well ahead.
    constexpr std::size_t Ahead = 16;
    const Component* components = components_.data();
    const int32_t* weights = weights_.data();
    const std::size_t count = components_.size();
    int32_t sum = r, position = n;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + Ahead < count) {
            const Component& later = components[i + Ahead];
            __builtin_prefetch(later.Function->FirstRead(*later.Item));
        }
        const Component& c = components[i];
        sum += position * weights[i] * (*c.Function)(*c.Item);
        position += 1;
    }
    r = sum;
    n = position;
}

} // namespace Veltor
