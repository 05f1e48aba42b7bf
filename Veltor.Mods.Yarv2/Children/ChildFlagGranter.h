#pragma once

// See ChildFlagGranterConfig; the spawner is the entity's child spawner or
// its offset spawner. Becoming enabled grants the flag to every live
// child of the spawner, in entry order; becoming disabled revokes the grants
// and forgets them, so that the next grant to a child works again. A child
// without a matching granter that accepts the parent records nothing, and a
// later grant tries it again. Whoever brings a child back to the parent
// (a launching spawner loading it) calls GrantTo.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Yarv2/Children/ChildFlagGranterConfig.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Veltor::Yarv2 {

class ChildSpawner;
class OffsetChildSpawner;
class SpawnEntry;

class ChildFlagGranter final : public ConditionalComponentOf<ChildFlagGranterConfig>, public SyncedComponent {
public:
    explicit ChildFlagGranter(const ChildFlagGranterConfig* config) : ConditionalComponentOf(config) {}

    // The spawner's entries in order: a child spawner's, else an offset
    // spawner's.
    std::vector<SpawnEntry*> Entries() const;
    // The token of the child's grant, -1 when none is recorded.
    int32_t TokenOf(const SimEntity& child) const;

    void GrantTo(SimEntity& entity, SimEntity& child);
    void GrantToChildren(SimEntity& entity);
    void RevokeFromChildren(SimEntity& entity);

    // The recorded (child ID, token) pairs mixed in child ID order.
    int32_t GrantsSyncValue() const noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    ChildSpawner* spawner_ = nullptr;
    OffsetChildSpawner* offsetSpawner_ = nullptr;
    // By child ID, so that the order is the same on every peer; the child is
    // held weakly (it belongs to the spawner).
    struct Grant {
        std::weak_ptr<SimEntity> Child;
        int32_t Token;
    };
    std::map<uint32_t, Grant> granted_;
};

} // namespace Veltor::Yarv2
