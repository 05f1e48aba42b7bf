#include "Veltor.Mods.Common/HostServices/ReloadAtHost.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoSounds.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// Full also when the count was set past the capacity: no refill can add to it.
bool IsFilled(const AmmoPool& pool) { return pool.RoundsLeft() >= pool.Config().RoundCapacity; }

} // namespace

ReloadAtHostConfig::ReloadAtHostConfig() : Pools{std::string(WeaponMountConfig::PrimaryGroup)} {}

std::unique_ptr<Object> ReloadAtHostConfig::Create(EntityInitContext&) const {
    return std::make_unique<ReloadAtHost>(*this);
}

const TypeInfo& ReloadAtHostConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ReloadAtHostConfig>("ReloadAtHostConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Hosts", &ReloadAtHostConfig::Hosts)
                                      .Field("Pools", &ReloadAtHostConfig::Pools)
                                      .Creatable();
    return info;
}

void ReloadAtHost::Created(SimEntity& entity) {
    pools_.clear();
    const std::vector<std::string>& wanted = config_->Pools;
    for (AmmoPool& pool : entity.All<AmmoPool>())
        if (std::find(wanted.begin(), wanted.end(), pool.Config().PoolName) != wanted.end()) pools_.push_back(&pool);
    for (const std::string& name : wanted) {
        // The primary pool is named by default: an entity without one has
        // nothing to refill there.
        if (name == WeaponMountConfig::PrimaryGroup) continue;
        const bool found = std::any_of(pools_.begin(), pools_.end(),
                                       [&](const AmmoPool* pool) { return pool->Config().PoolName == name; });
        if (!found)
            throw ContentError(fmt::format("{} refills the ammunition pool '{}' at its hosts but has no such pool.",
                                           entity.DescriptorNameForMessages(), name));
    }
}

bool ReloadAtHost::AnyElementNotFull() const {
    return std::any_of(pools_.begin(), pools_.end(), [](const AmmoPool* pool) { return !IsFilled(*pool); });
}

std::vector<DockEntry> ReloadAtHost::DockEntries() const {
    std::vector<DockEntry> entries;
    entries.reserve(pools_.size());
    for (const AmmoPool* pool : pools_) {
        const int32_t capacity = pool->Config().RoundCapacity;
        entries.push_back(DockEntry{std::min(pool->RoundsLeft(), capacity), capacity});
    }
    return entries;
}

void ReloadAtHost::ResetCountdowns() {
    for (AmmoPool* pool : pools_) pool->SetRefillCountdown(pool->Config().RefillInterval);
}

bool ReloadAtHost::TickRefill(SimEntity& entity, SimEntity&) {
    // Full means full when the tick began: the tick that fills the last
    // pool still counts as a tick of service.
    bool allFull = true;
    for (AmmoPool* pool : pools_) {
        if (IsFilled(*pool)) continue;
        allFull = false;
        const int32_t left = pool->RefillCountdown() - 1;
        if (left > 0) {
            pool->SetRefillCountdown(left);
        } else {
            // A step of no rounds would keep the entity at the host for
            // good, so every step brings at least one.
            pool->SetRefillCountdown(pool->Config().RefillInterval);
            PlayForOwner(entity, pool->Config().RefillSound);
            pool->GiveAmmo(entity, std::max(1, pool->Config().RoundsPerRefill));
        }
    }
    return allFull;
}

const TypeInfo& ReloadAtHost::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ReloadAtHost>("ReloadAtHost")
                                      .Interface<RefillHostSource>()
                                      .Interface<RefillCountdown>()
                                      .Interface<DockEntrySource>()
                                      .Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
