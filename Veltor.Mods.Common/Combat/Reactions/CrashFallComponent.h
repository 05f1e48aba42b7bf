#pragma once

// Brings a flyer down when it is killed: its actions give way to the fall,
// which spins and lowers it and sets off the crash weapon where it hits the
// ground. While it exists the entity reports the owner it was created for,
// so the wreck keeps counting for that participant.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Combat/Reactions/CrashFallComponentConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"

namespace Veltor {
class ParticipantObject;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class CrashFallComponent final : public Object, public DeathListener, public OwnerOverride {
public:
    CrashFallComponent(const CrashFallComponentConfig& config, ParticipantObject* reportedOwner)
        : config_(&config), reportedOwner_(reportedOwner) {}

    const CrashFallComponentConfig& Config() const noexcept { return *config_; }
    ParticipantObject* ReportedOwner() const noexcept { return reportedOwner_; }

    // Replaces whatever the entity was doing with the fall. InvalidCastError
    // naming the entity when it has no flying mover.
    void Start(SimEntity& entity);

    void OnKilled(SimEntity& entity, const DamageEvent&) override { Start(entity); }

    // OwnerOverride
    bool IsActive() const override { return true; }
    ParticipantObject* ApparentOwner() const override { return reportedOwner_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const CrashFallComponentConfig* config_;
    ParticipantObject* reportedOwner_;
};

} // namespace Veltor::Common
