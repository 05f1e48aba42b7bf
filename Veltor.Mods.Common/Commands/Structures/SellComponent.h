#pragma once

// Lets the owner sell the entity. The sell command (or a script) starts the
// sale: the entity's actions are cancelled, the sale sounds play to the
// owner, the sale listeners hear that the sale began, and the SellAction is
// queued, after the build-up animation played backwards (the entity's
// PreActionSequence, its flagged sequence runner) unless the configuration
// asks for it directly.
// While the selling mode is active the owner's tooltip over the entity
// shows the refund.

#include "Veltor.Mods.Common/Commands/Structures/SellComponentConfig.h"
#include "Veltor.Mods.Common/Markers/ExtraTooltipSource.h"

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"

#include <string_view>

namespace Veltor::Common {

class HitPointsSource;

class SellComponent final : public ConditionalComponentOf<SellComponentConfig>,
                            public CommandReceiver,
                            public ExtraTooltipSource {
public:
    static constexpr std::string_view RefundCaption = "Refund: ";

    SellComponent(const SellComponentConfig* config, SimEntity& entity)
        : ConditionalComponentOf(config), entity_(&entity) {}

    // The sell command; others are ignored.
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    // Nothing while disabled.
    void Sell(SimEntity& entity);

    // The refund the owner would get now.
    int32_t Refund() const;
    // Only to the owner, while enabled, with the tooltip on, in the selling
    // input mode.
    bool IsTooltipVisible(const ParticipantObject* viewer) const;
    std::string TooltipText() const;
    bool IsVisibleTo(const ParticipantObject* viewer) const override { return IsTooltipVisible(viewer); }
    std::string Text() const override { return TooltipText(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const HitPointsSource* Health() const;

    SimEntity* entity_;
    mutable const HitPointsSource* health_ = nullptr;
    mutable bool healthLooked_ = false;
};

} // namespace Veltor::Common
