#pragma once

// Draws, for an entity whose owner is allied with the local participant,
// where its pending orders lead: a chain of segments from the entity's
// centre through the target of each order, and the orders' marker sprites
// at their targets. Done and cancelling orders show nothing.
//
// The lines show while the OrderLineMode setting allows them (0 never) and
// they are forced (ForceOrderLines, or an AllOrderLinesMode input mode), or
// with mode 2 also until DisplayTime after the orders last changed: every
// command component calls IssueCommandFollowUp after it queued an order,
// which brings the entity's FollowUp (RefreshDisplayTime) at the end of the
// frame. Presentation only: nothing here is part of the simulation.

#include "Veltor.Mods.Common/Drawing/OrderLines/ActionMarkerProducer.h"
#include "Veltor.Mods.Common/Drawing/OrderLines/OrderLineDisplayConfig.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor {
class MillisecondClock;
}

namespace Veltor::Common {

class OrderLineDisplay final : public Object, public CommandFollowUp, public OverlayProvider {
public:
    // The clock must outlive the component.
    OrderLineDisplay(const OrderLineDisplayConfig& config, const MillisecondClock& clock);

    const OrderLineDisplayConfig& Config() const noexcept { return *config_; }
    // The clock time up to which the lines show after a change.
    int64_t VisibleUntil() const noexcept { return visibleUntil_; }

    // With OrderLineMode above 1 and an order that is neither done nor
    // being cancelled: the lines show for DisplayTime from now.
    void RefreshDisplayTime(const SimEntity& entity);
    void FollowUp(SimEntity& entity) override { RefreshDisplayTime(entity); }

    bool ShouldDraw(const SimEntity& entity) const;
    // The segments, rebuilt on each call into the component's own list
    // (valid until the next call); empty when nothing is drawn.
    const RenderableList& BuildLines(const SimEntity& entity);
    // The marker sprites of the entity's orders, produced as the sequence
    // is walked; an empty sequence when nothing is drawn.
    std::shared_ptr<DrawItemProducer> Markers(const SimEntity& entity, std::optional<PaletteReference> palette) const;

    bool Partitioned() const override { return false; }
    // The lines, then the markers in the MarkerPalette.
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The entity's orders as the marker producer reads them.
    class PendingMarkers final : public ActionMarkerSource {
    public:
        std::vector<PendingAction> Actions() const override;
        // The component's entity, set by each Markers call.
        const SimEntity* entity_ = nullptr;
    };

    const OrderLineDisplayConfig* config_;
    const MillisecondClock* clock_;
    mutable PendingMarkers markers_;
    RenderableList lines_;
    int64_t visibleUntil_ = 0;
};

} // namespace Veltor::Common
