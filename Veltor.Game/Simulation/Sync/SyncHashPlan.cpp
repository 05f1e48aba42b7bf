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
    plain_.resize(from);
    for (std::size_t i = from; i < synced.Count(); ++i) {
        const Object& component = synced.ObjectAt(i);
        const SyncHashFunction& function = FunctionOf(synced.EntityAt(i), component);
        const int32_t weight = static_cast<int32_t>(synced.IdAt(i)) + 1;
        components_.push_back(Component{&component, &function});
        PlainComponent plain{nullptr, weight, {}};
        if (function.PlainReadsOf(component, plain.Reads) && plain.Reads.Count > 0)
            plain.Base = reinterpret_cast<const unsigned char*>(&component);
        else
            plain.Reads.Count = 0;
        plain_.push_back(plain);
    }
}

void SyncHashPlan::Accumulate(int32_t& r, int32_t& n) const {
    // The walk is only a few instructions a component, and even packed in
    // their pools the components are more than the processor's own
    // prefetching keeps up with: ask for them well ahead (64 entries halved
    // the walk's time at 100 000 entities against 16; 128 gained nothing).
    constexpr std::size_t Ahead = 64;
    const Component* components = components_.data();
    const PlainComponent* plain = plain_.data();
    const std::size_t count = components_.size();
    int32_t sum = r, position = n;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + Ahead < count) {
            const PlainComponent& later = plain[i + Ahead];
            if (later.Base != nullptr)
                __builtin_prefetch(later.Base + later.Reads.Offsets[0]);
            else
                __builtin_prefetch(components[i + Ahead].Function->FirstRead(*components[i + Ahead].Item));
        }
        const PlainComponent& p = plain[i];
        const int32_t h = p.Base != nullptr ? p.Reads.Hash(p.Base) : (*components[i].Function)(*components[i].Item);
        sum += position * p.Weight * h;
        position += 1;
    }
    r = sum;
    n = position;
}

} // namespace Veltor
