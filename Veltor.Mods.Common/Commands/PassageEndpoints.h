#pragma once

// Runs a PassageEndpointsConfig: the passage's cells where its entity
// stands now (known from the entity's creation on).

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Commands/PassageEndpointsConfig.h"

#include <optional>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class PassageEndpoints final : public Object, public CreatedListener {
public:
    explicit PassageEndpoints(const PassageEndpointsConfig& config) : config_(&config) {}

    void Created(SimEntity& entity) override { entity_ = &entity; }

    const PassageEndpointsConfig& Config() const noexcept { return *config_; }
    // NullReferenceError before the entity is created.
    PackedCell FirstCell() const;
    std::optional<PackedCell> SecondCell() const;
    int32_t Distance() const noexcept { return config_->Distance; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PassageEndpointsConfig* config_;
    const SimEntity* entity_ = nullptr;
};

} // namespace Veltor::Common
