#pragma once

// An entity a tether beam holds: while tethered it hangs HoverHeight above
// its puller and is dragged toward it; let go, it drops onto the cell below
// and dies when that cell cannot hold it or someone else stands there. The
// tether shows as a grant of the entity's external flag granter whose flag
// is TetherFlag; without such a granter the entity cannot be tethered.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Yarv2/Control/TetheredConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {
class ExternalFlagGranter;
}

namespace Veltor::Yarv2 {

class Tethered final : public Object,
                       public CreatedListener,
                       public TickingComponent,
                       public RemovedFromWorldListener,
                       public EntityDisposingListener,
                       public SyncedComponent {
public:
    explicit Tethered(const TetheredConfig& config) : config_(&config) {}

    const TetheredConfig& Config() const noexcept { return *config_; }
    bool IsTethered() const noexcept { return token_ != -1; }
    bool IsTetherable() const noexcept { return granter_ != nullptr; }
    int32_t Token() const noexcept { return token_; }
    // Null once the puller is gone.
    std::shared_ptr<SimEntity> Puller() const { return puller_.lock(); }

    // Takes the tether of a living puller in the world (giving back any
    // other first) and cancels what the entity was doing; a catch counts as
    // the puller's tether in the match's activity.
    void Attach(SimEntity& self, SimEntity& puller);
    // One pull toward the point HoverHeight above the puller.
    void Follow(SimEntity& self, SimEntity& puller);
    // Gives the tether back; with drop the entity falls onto its cell.
    void Release(SimEntity& self, bool drop);

    void Created(SimEntity& entity) override;
    void Tick(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override { Release(entity, false); }
    void Disposing(SimEntity& entity) override { Release(entity, false); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Drop(SimEntity& self);

    const TetheredConfig* config_;
    Common::ExternalFlagGranter* granter_ = nullptr;
    std::weak_ptr<SimEntity> puller_;
    const SimEntity* grantSource_ = nullptr;
    int32_t token_ = -1;
};

} // namespace Veltor::Yarv2
