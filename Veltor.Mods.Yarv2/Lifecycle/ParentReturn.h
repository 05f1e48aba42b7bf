#pragma once

// See ParentReturnConfig. Every CheckTicks ticks an idle entity in the world
// looks for its parent, following the parent's replacements to the latest
// (a parent that turned into another kind), and, when that one lives in the
// world and takes returning entities, heads back to it. The parent is known
// from the end of the first frame; an entity that cannot be handed to a
// host (it has no handler switch) stays where it is.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Yarv2 {

class ParentReturn final : public Object, public TickingComponent, public SyncedComponent {
public:
    static constexpr int32_t CheckTicks = 25;

    explicit ParentReturn(EntityInitContext& context);

    int32_t Countdown() const noexcept { return countdown_; }
    SimEntity* Parent() const noexcept { return parent_.lock().get(); }
    void SetParent(SimEntity* parent);
    // The latest replacement of the parent, stored back; null for none.
    SimEntity* CurrentParent();

    void Tick(SimEntity& entity) override;

    // The parent's ID (0 for none) mixed with the countdown.
    int32_t ReturnSyncValue() const noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::weak_ptr<SimEntity> parent_;
    int32_t countdown_ = CheckTicks;
};

} // namespace Veltor::Yarv2
