#pragma once

// A carrier's hold for scripts: who is aboard, loading an idle entity and
// taking one out at once, and the unloading order.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class CargoHold;

class CargoGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without a hold.
    CargoGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<CargoGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // In hold order.
    std::vector<SimEntity*> Passengers() const;
    bool HasPassengers() const;
    int32_t PassengerCount() const;
    // Into the hold at once, out of the world. ScriptError, changing
    // nothing, for an entity that is busy, is the carrier itself, or is
    // already aboard a carrier; ArgumentNullError for nil.
    void LoadPassenger(SimEntity* passenger);
    // The given passenger, or the one the hold picks; ArgumentError for one
    // that is not aboard. The caller puts it back into the world.
    SimEntity* UnloadPassenger(SimEntity* passenger);
    // Unloads everyone within range (in cells) of the cell, or where the
    // carrier stands without one.
    void QueueUnload(std::optional<PackedCell> cell, int32_t range);

private:
    CargoHold* hold_;
};

} // namespace Veltor::Common
