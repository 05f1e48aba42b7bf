#pragma once

// The runtime side of a percentage modifier: its configured percent while
// enabled, 100 while disabled, evaluated on every request.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Modifiers/PercentModifierConfig.h"
#include "Veltor.Mods.Common/Modifiers/PercentModifierSource.h"

namespace Veltor::Common {

class PercentModifier : public ConditionalComponent, public PercentModifierSource {
public:
    explicit PercentModifier(const PercentModifierConfig* config);

    int32_t Percent() const override { return IsDisabled() ? 100 : config_->Percent; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PercentModifierConfig* config_;
};

// A modifier that tells the owner's link target about its entity when the
// entity enters and leaves the world, following the entity to a new owner.
class LinkedPercentModifier : public PercentModifier,
                              public AddedToWorldListener,
                              public RemovedFromWorldListener,
                              public OwnerChangedListener {
public:
    LinkedPercentModifier(const LinkedPercentModifierConfig* config, SimEntity& entity);

    ModifierLinkTarget* Link() const noexcept { return link_; }
    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    static ModifierLinkTarget* LinkOf(const ParticipantObject* owner);

    ModifierLinkTarget* link_;
};

} // namespace Veltor::Common
