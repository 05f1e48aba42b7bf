/*
 * Shows an entity's pending actions as line segments and target markers. RefreshDisplayTime sets a
 * deadline, ShouldDraw weighs it against owner, settings and input mode, and OverlayRenderables
 * joins the segments from BuildLines with the sprites that an ActionMarkerProducer makes from
 * PendingMarkers. A target node with a Marker becomes a sprite, one without becomes a segment. The
 * line list and the marker source are members reused between calls, so the list BuildLines returns
 * holds only until its next call.
 */
#include "Veltor.Mods.Common/Drawing/OrderLines/OrderLineDisplay.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/DrawItems/TargetLineItem.h"
#include "Veltor.Mods.Common/Drawing/OrderLines/AllOrderLinesMode.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

namespace Veltor::Common {

namespace {

// Orders that still run: neither done nor being cancelled.
bool Pending(const EntityAction& action) noexcept {
    return action.State() != EntityActionState::Done && action.State() != EntityActionState::Canceling;
}

} // namespace

std::unique_ptr<Object> OrderLineDisplayConfig::Create(EntityInitContext&) const {
    return std::make_unique<OrderLineDisplay>(*this, MillisecondClock::Steady());
}

const TypeInfo& OrderLineDisplayConfig::StaticType() {
    using C = OrderLineDisplayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("OrderLineDisplayConfig")
                                      .Base<ComponentConfig>()
                                      .Field("MarkerPalette", &C::MarkerPalette)
                                      .Field("DisplayTime", &C::DisplayTime)
                                      .Field("FirstSegmentThickness", &C::FirstSegmentThickness)
                                      .Field("SegmentThickness", &C::SegmentThickness)
                                      .Field("FirstSegmentEndSize", &C::FirstSegmentEndSize)
                                      .Field("SegmentEndSize", &C::SegmentEndSize)
                                      .Creatable();
    return info;
}

// Both are kept by address, so the configuration and the clock must outlive the component.
OrderLineDisplay::OrderLineDisplay(const OrderLineDisplayConfig& config, const MillisecondClock& clock)
    : config_(&config), clock_(&clock) {}

const TypeInfo& OrderLineDisplay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OrderLineDisplay>("OrderLineDisplay")
                                      .Interface<CommandFollowUp>()
                                      .Interface<OverlayProvider>();
    return info;
}

// One pending action anywhere in the chain is enough to renew the deadline. With none, or with
// OrderLineMode 0 or 1, the old deadline stands. At clock 5000 with a DisplayTime of 2400, lines
// show up to and including 7400.
void OrderLineDisplay::RefreshDisplayTime(const SimEntity& entity) {
    if (entity.World().GameSettingsSection().OrderLineMode <= 1) return;
    for (const EntityAction* action = entity.ActionHead().get(); action != nullptr; action = action->Next().get())
        if (Pending(*action)) {
            visibleUntil_ = clock_->NowMilliseconds() + config_->DisplayTime;
            return;
        }
}

// The order of the tests matters: the alliance test comes first, so neither ForceOrderLines nor
// the input mode reveals the lines of an owner not allied with the local participant. Mode 0 then
// hides everything, even when lines are forced. Only after that do the two overrides bypass the
// deadline.
bool OrderLineDisplay::ShouldDraw(const SimEntity& entity) const {
    const SimulationWorld& world = entity.World();
    const ParticipantObject* owner = entity.Owner();
    if (owner == nullptr || world.LocalParticipant() == nullptr || !owner->IsAlliedWith(world.LocalParticipant()))
        return false;
    const GameSettings& settings = world.GameSettingsSection();
    if (settings.OrderLineMode == 0) return false;
    if (settings.ForceOrderLines) return true;
    if (IsOfType<AllOrderLinesMode>(world.InputMode())) return true;
    return clock_->NowMilliseconds() <= visibleUntil_;
}

const RenderableList& OrderLineDisplay::BuildLines(const SimEntity& entity) {
    lines_.clear();
    if (!ShouldDraw(entity)) return lines_;
    Int3Position start = entity.CenterPosition();
    for (const EntityAction* action = entity.ActionHead().get(); action != nullptr; action = action->Next().get()) {
        // A finished or cancelled action is passed over, but the walk goes on, since later ones
        // may still be pending.
        if (!Pending(*action)) continue;
        for (const TargetLineNode& node : TargetLineNodesOf(action->shared_from_this(), entity)) {
            // A skipped node leaves start alone, so the path runs straight on to the next valid
            // target: from centre A with targets B, C (invalid) and D, the segments are A to B and
            // B to D.
            if (node.Marker != nullptr || !node.Target.IsValidFor(entity.Owner())) continue;
            const Int3Position end = node.Target.CenterPosition();
            // First means the first segment drawn, not the first node of the chain, so the special
            // thickness and end size survive skipped nodes.
            const bool first = lines_.empty();
            lines_.push_back(std::make_shared<TargetLineItem>(
                start, end, node.Colour, first ? config_->FirstSegmentThickness : config_->SegmentThickness,
                first ? config_->FirstSegmentEndSize : config_->SegmentEndSize));
            start = end;
        }
    }
    return lines_;
}

std::shared_ptr<DrawItemProducer> OrderLineDisplay::Markers(const SimEntity& entity,
                                                            std::optional<PaletteReference> palette) const {
    // Static because the producer keeps the address of its source and reads it only after this
    // call has returned.
    static const PendingMarkers none; // no entity: nothing
    if (!ShouldDraw(entity)) return std::make_shared<ActionMarkerProducer>(none, std::nullopt);
    // The producer reads this shared source at its first step, so a call for another entity before
    // then changes what it yields.
    markers_.entity_ = &entity;
    return std::make_shared<ActionMarkerProducer>(markers_, std::move(palette));
}

RenderableList OrderLineDisplay::OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) {
    // A copy, so the markers added below do not end up in the member list.
    RenderableList items = BuildLines(entity);
    if (!ShouldDraw(entity)) return items;
    std::optional<PaletteReference> palette;
    // A palette that is not found leaves the option empty, and the markers are still produced.
    if (std::shared_ptr<PaletteReference> found = renderer.PaletteRef(config_->MarkerPalette)) palette = *found;
    for (RenderablePtr& marker : Markers(entity, std::move(palette))->Items()) items.push_back(std::move(marker));
    return items;
}

// Every action gets an entry, but one that is not pending has no markers, which the producer steps
// over. Target validity is only recorded here; the producer does the dropping.
std::vector<ActionMarkerSource::PendingAction> OrderLineDisplay::PendingMarkers::Actions() const {
    std::vector<PendingAction> actions;
    if (entity_ == nullptr) return actions;
    for (const EntityAction* action = entity_->ActionHead().get(); action != nullptr; action = action->Next().get()) {
        PendingAction pending{action->State(), {}};
        if (Pending(*action))
            for (const TargetLineNode& node : TargetLineNodesOf(action->shared_from_this(), *entity_))
                if (node.Marker != nullptr)
                    pending.Markers.push_back(
                        {node.Marker, node.Target.IsValidFor(entity_->Owner()), node.Target.CenterPosition()});
        actions.push_back(std::move(pending));
    }
    return actions;
}

} // namespace Veltor::Common
