/*
 * Records which entity holds which key, at most one key per entity. A key can have several
 * holders, but a new one must be allied with each living holder. byKey_ lists the holders of a key
 * and keyOf_ gives the key of an entity, so ForKey and Unregister have to change both. IsFreeFor
 * asks the question ForKey asks, through the same IsBlocked, without claiming anything.
 */
#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistry.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

constexpr std::size_t InitialCapacity = 32;

// The owner of a is asked first, and the owner of b only when a has none. Two entities without
// owners count as allied.
bool OwnersAllied(const SimEntity& a, const SimEntity& b) {
    if (const ParticipantObject* owner = a.Owner()) return owner->IsAlliedWith(b.Owner());
    if (const ParticipantObject* owner = b.Owner()) return owner->IsAlliedWith(nullptr);
    return true;
}

} // namespace

KeyedEntityRegistry::KeyedEntityRegistry() {
    byKey_.Reserve(InitialCapacity);
    keyOf_.Reserve(InitialCapacity);
}

KeyedEntityRegistry* KeyedEntityRegistry::Of(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    return worldEntity != nullptr ? worldEntity->GetOrDefault<KeyedEntityRegistry>() : nullptr;
}

// The entity's own entry and dead holders never block, so an old claim of its own does not stand
// in its way.
bool KeyedEntityRegistry::IsBlocked(const ClaimantList& claimants, const SimEntity& entity) {
    return std::any_of(claimants.begin(), claimants.end(), [&](const std::shared_ptr<SimEntity>& other) {
        return other.get() != &entity && !other->IsDead() && OwnersAllied(*other, entity);
    });
}

bool KeyedEntityRegistry::ForKey(SimEntity& entity, uint32_t key) {
    if (ClaimantList* claimants = byKey_.Find(key)) {
        // Dead holders are dropped even when the claim is then refused.
        std::erase_if(*claimants, [](const std::shared_ptr<SimEntity>& other) { return other->IsDead(); });
        if (IsBlocked(*claimants, entity)) return false;
    }
    // Done only after the check, so a refused claim leaves the old key in place. When the key is
    // the same as before, this keeps the entity from being listed twice.
    if (const Claim* held = keyOf_.Find(&entity)) RemoveFromList(entity, held->Key);
    // The list shares ownership, so a holder stays in memory at least until its entry is erased.
    byKey_[key].push_back(entity.shared_from_this());
    keyOf_.Set(&entity, Claim{entity.shared_from_this(), key});
    return true;
}

bool KeyedEntityRegistry::IsFreeFor(const SimEntity& entity, uint32_t key) const {
    const ClaimantList* claimants = byKey_.Find(key);
    return claimants == nullptr || !IsBlocked(*claimants, entity);
}

void KeyedEntityRegistry::Unregister(const SimEntity& entity) {
    const Claim* held = keyOf_.Find(&entity);
    if (held == nullptr) return;
    RemoveFromList(entity, held->Key);
    keyOf_.Remove(&entity);
}

void KeyedEntityRegistry::RemoveFromList(const SimEntity& entity, uint32_t key) {
    // The list stays under its key even when it becomes empty; IsBlocked then finds no one in it
    // and the key is free.
    if (ClaimantList* claimants = byKey_.Find(key))
        std::erase_if(*claimants, [&](const std::shared_ptr<SimEntity>& other) { return other.get() == &entity; });
}

std::optional<uint32_t> KeyedEntityRegistry::KeyHeldBy(const SimEntity& entity) const {
    const Claim* held = keyOf_.Find(&entity);
    return held != nullptr ? std::optional<uint32_t>(held->Key) : std::nullopt;
}

// Dead holders can still be among the results, since nothing is dropped here. The returned
// pointers own nothing.
std::vector<SimEntity*> KeyedEntityRegistry::Claimants(uint32_t key) const {
    std::vector<SimEntity*> listed;
    if (const ClaimantList* claimants = byKey_.Find(key))
        for (const auto& entity : *claimants) listed.push_back(entity.get());
    return listed;
}

const TypeInfo& KeyedEntityRegistry::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<KeyedEntityRegistry>("KeyedEntityRegistry").Interface<ResourceClaimLayer>();
    return info;
}

} // namespace Veltor::Common
