#pragma once

// The experience a participant's units earned for it, on the participant's
// own entity; kills credit their share here.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>

namespace Veltor::Common {

class ParticipantExperienceConfig : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ParticipantExperience final : public Object, public SyncedComponent {
public:
    int32_t Total() const noexcept { return total_; }
    void SetTotal(int32_t value) noexcept { total_ = value; }
    // Adds with the simulation's wrap-around.
    void Add(int32_t amount) noexcept { total_ += amount; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t total_ = 0;
};

} // namespace Veltor::Common
