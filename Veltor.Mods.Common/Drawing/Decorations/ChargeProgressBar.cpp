/*
 * Reduces the charge components of an entity to one bar value from 0 to 1. The configuration makes
 * the component and stays referenced by it; Created must then run once to list the sources, since
 * until then Value finds none and gives 0. Value reads their counters anew at each call, so
 * nothing needs to tell the bar that a charge has moved.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeProgressBar.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ChargeSource.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> ChargeProgressBarConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ChargeProgressBar>(context.Entity(), *this);
}

const TypeInfo& ChargeProgressBarConfig::StaticType() {
    using C = ChargeProgressBarConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ChargeProgressBarConfig")
                                      .Base<ComponentConfig>()
                                      .Field("VisibleStances", &C::VisibleStances)
                                      .Field("BarColour", &C::BarColour)
                                      .Creatable();
    return info;
}

void ChargeProgressBar::Created(SimEntity& entity) {
    // Emptied first, so that a repeated call does not list a source twice.
    sources_.clear();
    for (const ChargeSource& source : entity.All<ChargeSource>()) sources_.push_back(&source);
}

float ChargeProgressBar::Value() const {
    const SimulationWorld& world = entity_->World();
    const ParticipantObject* viewer = world.ViewingParticipant();
    if (viewer == nullptr) viewer = world.LocalParticipant();
    if (viewer != nullptr) {
        const ParticipantObject* owner = entity_->Owner();
        const auto relation =
            static_cast<int32_t>(owner != nullptr ? owner->StanceToward(viewer) : ParticipantRelation::Neutral);
        // Hidden when the relation has a bit outside the mask: with a mask of 4, an enemy gives 1
        // & ~4 = 1 and sees 0, an ally gives 4 & ~4 = 0 and goes on.
        if ((relation & ~config_->VisibleStances) != 0) return 0.0f;
    }
    float least = 1.0f;
    for (const ChargeSource* source : sources_) {
        const int32_t total = source->ChargeTotal();
        // A total below 1 has no share to give (it would be infinite or
        // NaN): such a source takes no part.
        if (total < 1) continue;
        // Both counts become floats first, as whole division would drop the fraction. With 30 of
        // 120 and 50 of 100 left the shares are 0.25 and 0.5, so the bar shows 0.75.
        const float share = static_cast<float>(source->ChargeRemaining()) / static_cast<float>(total);
        least = std::min(least, std::clamp(share, 0.0f, 1.0f));
    }
    return 1.0f - least;
}

const TypeInfo& ChargeProgressBar::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ChargeProgressBar>("ChargeProgressBar")
                                      .Interface<CreatedListener>()
                                      .Interface<ProgressDisplay>();
    return info;
}

} // namespace Veltor::Common
