#pragma once

// The part of a span piece that lives on its entity's Health: a repair
// heals it fully, a demolition detonates its weapon at it and kills it at
// the end of the frame (unless it is dead by then), and its damage state is
// the Health's.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Spans/SpanPiece.h"

#include <string_view>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Common {

class Health;

class HealthSpanPiece : public Object, public SpanPiece {
public:
    // Heals the piece fully, modifiers ignored.
    void Repair(SimEntity* repairer) override;
    // At the end of the frame, unless the piece is dead: detonates the
    // weapon at it, then kills it.
    void Demolish(SimEntity* attacker, DamageKindSet kinds) override;
    int32_t DamageState() const override;
    bool IsInWorld() const override;
    PackedCell Location() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    explicit HealthSpanPiece(std::string_view what) : what_(what) {}

    // Keeps the entity and finds its Health (InvalidOperationError naming
    // the piece without one).
    void BindEntity(SimEntity& entity);
    // Null for none (a configuration made without rules).
    virtual const WeaponDefinition* DemolitionWeapon() const = 0;
    SimEntity* Entity() const noexcept { return entity_; }

private:
    std::string_view what_;
    SimEntity* entity_ = nullptr;
    Health* health_ = nullptr;
};

} // namespace Veltor::Common
