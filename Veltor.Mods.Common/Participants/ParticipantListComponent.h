#pragma once

// Participants admitted to something the entity hosts, in the order they
// were admitted. Toggling a participant admits or dismisses it, nothing
// while the component is disabled; the entity holds FlagName while anyone
// is admitted. AllowDismissal tells those who dismiss participants whether
// they may.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Interfaces/ParticipantRoster.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Common {

class ParticipantListComponentConfig final : public ConditionalComponentConfig {
public:
    // Empty: no flag.
    std::string FlagName;
    bool AllowDismissal = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ParticipantListComponent final : public ConditionalComponent, public ParticipantRoster, public SyncedComponent {
public:
    explicit ParticipantListComponent(const ParticipantListComponentConfig& config);

    bool Contains(const ParticipantObject& participant) const;
    bool DismissalAllowed() const noexcept { return config_.AllowDismissal; }
    void Toggle(SimEntity& entity, ParticipantObject& participant);

    bool RosterDisabled() const override { return IsDisabled(); }
    bool RosterActive() const override { return !admitted_.empty(); }
    std::span<ParticipantObject* const> RosterParticipants() const override { return admitted_; }

    // The entity IDs of the admitted participants, folded in their order.
    int32_t AdmittedSyncValue() const noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ParticipantListComponentConfig& config_;
    std::vector<ParticipantObject*> admitted_;
    int32_t token_ = NoFlagToken;
};

} // namespace Veltor::Common
