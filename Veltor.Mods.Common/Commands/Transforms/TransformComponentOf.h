#pragma once

// The base of the components whose orders wait behind their entity's change
// of form: the entity, its footprint action providers (found when it is
// made) and whether a transformation runs or can start now.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionProvider.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintCommandQueue.h"

#include <vector>

namespace Veltor::Common {

template <class TConfig>
class TransformComponentOf : public ConditionalComponentOf<TConfig> {
public:
    bool CanStart() const { return CanQueueBehindFootprintAction(*entity_, providers_); }
    const std::vector<FootprintActionProvider*>& Providers() const noexcept { return providers_; }

protected:
    TransformComponentOf(const TConfig* config, SimEntity& entity)
        : ConditionalComponentOf<TConfig>(config), entity_(&entity) {}

    void OnCreated(SimEntity& entity) override {
        providers_.clear();
        for (FootprintActionProvider& provider : entity.All<FootprintActionProvider>()) providers_.push_back(&provider);
        ConditionalComponentOf<TConfig>::OnCreated(entity);
    }
    SimEntity& OwnEntity() const noexcept { return *entity_; }

private:
    SimEntity* entity_;
    std::vector<FootprintActionProvider*> providers_;
};

} // namespace Veltor::Common
