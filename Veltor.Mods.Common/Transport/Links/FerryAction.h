#pragma once

// A carrier's trip for a ground entity that asked for a ferry: it fetches
// the entity (reservation, pick-up and link), flies to the destination and
// sets it down there, each step a child action.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <memory>
#include <optional>

namespace Veltor::Common {

class FerryAction final : public EntityAction {
public:
    FerryAction(SimEntity& cargo, PackedCell destination, int32_t pickUpDelay, int32_t deliverRange,
                std::optional<ArgbColor> lineColour);

    SimEntity* Cargo() const noexcept { return cargo_.lock().get(); }
    PackedCell Destination() const noexcept { return destination_; }
    std::vector<CommandTarget> Targets() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // NullReferenceError for a carrier without a link component.
    void OnFirstRun(SimEntity& carrier) override;
    bool Tick(SimEntity&) override { return true; }

private:
    std::weak_ptr<SimEntity> cargo_;
    PackedCell destination_;
    int32_t pickUpDelay_;
    int32_t deliverRange_;
    std::optional<ArgbColor> lineColour_;
};

} // namespace Veltor::Common
