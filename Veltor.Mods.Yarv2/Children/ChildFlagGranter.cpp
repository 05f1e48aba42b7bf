/*
 * Keeps a flag granted on the spawner's live children in step with the enabled state of this
 * component. Enabling walks the spawner's entries and records a token for each grant under the
 * child's ID; disabling looks the tokens up again to revoke them and drops the records. The same
 * record guards against granting twice and feeds the sync value.
 */
#include "Veltor.Mods.Yarv2/Children/ChildFlagGranter.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawner.h"

namespace Veltor::Yarv2 {

void ChildFlagGranter::OnCreated(SimEntity& entity) {
    // Both spawners are looked up before the base step, so that Entries already works should that
    // step enable the component.
    spawner_ = entity.GetOrDefault<ChildSpawner>();
    offsetSpawner_ = entity.GetOrDefault<OffsetChildSpawner>();
    ConditionalComponentOf::OnCreated(entity);
}

void ChildFlagGranter::OnEnabled(SimEntity& entity) {
    ConditionalComponentOf::OnEnabled(entity);
    GrantToChildren(entity);
}

void ChildFlagGranter::OnDisabled(SimEntity& entity) {
    ConditionalComponentOf::OnDisabled(entity);
    RevokeFromChildren(entity);
}

std::vector<SpawnEntry*> ChildFlagGranter::Entries() const {
    std::vector<SpawnEntry*> entries;
    if (spawner_ != nullptr)
        for (const std::unique_ptr<SpawnEntry>& entry : spawner_->Entries()) entries.push_back(entry.get());
    else if (offsetSpawner_ != nullptr)
        for (const std::unique_ptr<OffsetSpawnEntry>& entry : offsetSpawner_->Entries()) entries.push_back(entry.get());
    return entries;
}

// An ID match is not enough: the record must still point to this very child. A record whose child
// has expired counts as none.
int32_t ChildFlagGranter::TokenOf(const SimEntity& child) const {
    const auto found = granted_.find(child.ID());
    return found != granted_.end() && found->second.Child.lock().get() == &child ? found->second.Token : -1;
}

// Does nothing for a child with a recorded grant, since a second token would overwrite the first,
// which could then no longer be revoked. The first granter that matches and accepts ends the
// search, even if it returns NoFlagToken. Whether the component is enabled is not checked here but
// left to the caller.
void ChildFlagGranter::GrantTo(SimEntity& entity, SimEntity& child) {
    if (TokenOf(child) != -1) return;
    // The parent's address identifies the source of the grant; RevokeFromChildren has to pass the
    // same one.
    const void* source = &entity;
    for (Common::ExternalFlagGranter& granter : child.All<Common::ExternalFlagGranter>()) {
        if (granter.Config().FlagName != Config().GrantedFlag || !granter.CanGrantFrom(source)) continue;
        const int32_t token = granter.Grant(child, source, 0, 0);
        if (token != NoFlagToken) granted_[child.ID()] = Grant{child.weak_from_this(), token};
        return;
    }
}

void ChildFlagGranter::GrantToChildren(SimEntity& entity) {
    for (SpawnEntry* entry : Entries())
        if (entry->IsValid()) GrantTo(entity, *entry->Child);
}

void ChildFlagGranter::RevokeFromChildren(SimEntity& entity) {
    const void* source = &entity;
    for (SpawnEntry* entry : Entries()) {
        if (!entry->IsValid()) continue;
        SimEntity& child = *entry->Child;
        const int32_t token = TokenOf(child);
        if (token == -1) continue;
        // Only the token was recorded, not the granter that gave it, so each granter is tried
        // until one accepts the revocation.
        for (Common::ExternalFlagGranter& granter : child.All<Common::ExternalFlagGranter>())
            if (granter.Revoke(child, source, token)) break;
        granted_.erase(child.ID());
    }
    // Grants of children that died or left the spawner are gone with them.
    std::erase_if(granted_, [](const auto& grant) { return grant.second.Child.expired(); });
}

// No grants give 0. Child 5 with token 2 gives 5 * 7 + 2 = 37; child 6 with token 3 after it gives
// 37 * 31 + 6 * 7 + 3 = 1192. The factor 31 makes the order count, which the map keeps by ID.
int32_t ChildFlagGranter::GrantsSyncValue() const noexcept {
    int32_t value = 0;
    for (const auto& [id, grant] : granted_) value = value * 31 + static_cast<int32_t>(id) * 7 + grant.Token;
    return value;
}

const TypeInfo& ChildFlagGranter::StaticType() {
    using C = ChildFlagGranter;
    static const TypeInfo& info = TypeInfo::Describe<C>("ChildFlagGranter")
                                      .Base<ConditionalComponent>()
                                      .Interface<SyncedComponent>()
                                      .Property("GrantsSyncValue", &C::GrantsSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
