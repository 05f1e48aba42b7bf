#pragma once

// Claims of entities on 32-bit keys (an entity ID, or the bits of a cell):
// an entity holds at most one key, and a key can be held by several
// entities, but a new claim is refused while a living entity of an allied
// owner holds the key. Entities of owners that are not allied never block
// one another. Dead claimants stay listed until the next claim on their key
// purges them; their own record stays until they are unregistered.
//
// Claimants are held by shared ownership, so a dead or removed claimant is
// never a dangling entry. The world's own entity keeps the shared instance;
// gatherers claim their cells through it as the world's claim layer, and
// entities bound to a link keep off the cells it lists.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Interfaces/ResourceClaimLayer.h"
#include "Veltor.Mods.Common/Movement/Actions/WorldBoundDestination.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class KeyedEntityRegistry final : public Object, public ResourceClaimLayer, public CellReservations {
public:
    KeyedEntityRegistry();

    // The registry of the world's own entity, or null.
    static KeyedEntityRegistry* Of(const SimulationWorld& world);
    // The key a cell is claimed under.
    static constexpr uint32_t KeyOf(PackedCell cell) noexcept { return static_cast<uint32_t>(cell.Bits()); }

    // Claims the key for the entity, moving any claim it held; false (and no
    // change) while another living entity of an allied owner holds the key.
    bool ForKey(SimEntity& entity, uint32_t key);
    bool ForKey(SimEntity& entity, PackedCell cell) override { return ForKey(entity, KeyOf(cell)); }
    // Whether ForKey would succeed; changes nothing.
    bool IsFreeFor(const SimEntity& entity, uint32_t key) const;
    bool IsFreeFor(const SimEntity& entity, PackedCell cell) const override { return IsFreeFor(entity, KeyOf(cell)); }
    // The same, as the cells an entity bound to a link may go to.
    bool IsFreeFor(PackedCell cell, const SimEntity& entity) const override { return IsFreeFor(entity, KeyOf(cell)); }
    // Gives the entity's claim back; nothing when it holds none.
    void Unregister(const SimEntity& entity) override;

    // The key the entity holds, if any.
    std::optional<uint32_t> KeyHeldBy(const SimEntity& entity) const;
    // The entities listed under the key, in the order they claimed it.
    std::vector<SimEntity*> Claimants(uint32_t key) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    using ClaimantList = std::vector<std::shared_ptr<SimEntity>>;
    struct Claim {
        std::shared_ptr<SimEntity> Entity;
        uint32_t Key = 0;
    };

    // Whether someone of the list other than the entity blocks it.
    static bool IsBlocked(const ClaimantList& claimants, const SimEntity& entity);
    void RemoveFromList(const SimEntity& entity, uint32_t key);

    OrderedMap<uint32_t, ClaimantList> byKey_;
    // Keyed by identity; the claim keeps the entity alive, so its address is
    // never reused while it is listed.
    OrderedMap<const SimEntity*, Claim> keyOf_;
};

} // namespace Veltor::Common
