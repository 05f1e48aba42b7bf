/*
 * Tracks who engages this entity and flashes each engaging owner's colour in turn. Reports
 * maintain two lists, the engagers and their distinct owners, and Tick runs a counter over the
 * owner list. The position of an owner in that list decides at which tick of the cycle its flash
 * comes.
 */
#include "Veltor.Mods.Common/Engagement/EngagerColorFlash.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"
#include "Veltor.Mods.Common/Helpers/HeldEntities.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> EngagerColorFlashConfig::Create(EntityInitContext&) const {
    return std::make_unique<EngagerColorFlash>(*this);
}

const TypeInfo& EngagerColorFlashConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EngagerColorFlashConfig>("EngagerColorFlashConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlashPeriod", &EngagerColorFlashConfig::FlashPeriod)
                                      .Creatable();
    return info;
}

std::vector<SimEntity*> EngagerColorFlash::EngagerSet() const { return LiveHeldEntities(engagers_); }

void EngagerColorFlash::OnEngagementProgress(SimEntity& entity, SimEntity& engager, SimEntity& target, int32_t,
                                             int32_t total) {
    if (&entity != &target) return;
    const auto same = [&](const std::weak_ptr<SimEntity>& e) { return e.lock().get() == &engager; };
    ParticipantObject* owner = engager.Owner();
    if (total == 0) {
        // The engager has to leave the list before the owner check below, or it would itself count
        // as a remaining engager of its owner.
        std::erase_if(engagers_, same);
        const std::vector<SimEntity*> left = EngagerSet();
        if (std::none_of(left.begin(), left.end(), [&](const SimEntity* e) { return e->Owner() == owner; }))
            std::erase(owners_, owner);
        return;
    }
    // Progress is reported repeatedly for one engagement; only the first report adds anything,
    // which keeps the order of beginning.
    if (std::any_of(engagers_.begin(), engagers_.end(), same)) return;
    engagers_.push_back(engager.weak_from_this());
    if (std::find(owners_.begin(), owners_.end(), owner) == owners_.end()) owners_.push_back(owner);
}

void EngagerColorFlash::Tick(SimEntity& entity) {
    if (IsDisabled()) return;
    if (owners_.empty()) {
        // Starting again from zero lets the next engagement flash on its first enabled tick.
        counter_ = 0;
        return;
    }
    const int32_t index = counter_ / OwnerSpacing;
    // With a spacing of 4, three owners flash at counter 0, 4 and 8. At 12 the index is 3, past
    // the end of the list, so nothing more flashes until the counter wraps.
    if (counter_ % OwnerSpacing == 0 && index < static_cast<int32_t>(owners_.size())) {
        ParticipantObject* owner = owners_[static_cast<size_t>(index)];
        // A null owner is a valid list entry and takes a slot like the others, with a fixed
        // colour.
        const ArgbColor colour = owner != nullptr ? owner->Colour() : ArgbColor(0xFFFFFFFFu);
        const auto flash = [&](const SimEntity& e) {
            entity.World().AddEffect(std::make_unique<FlashEntityEffect>(e.shared_from_this(), colour, 2, 2, 0, 0.5f));
        };
        flash(entity);
        for (SimEntity* engager : EngagerSet())
            if (engager->Owner() == owner) flash(*engager);
    }
    counter_ += 1;
    // With a period of 50 the counter runs from 0 to 49.
    if (counter_ >= config_.FlashPeriod) counter_ = 0;
}

const TypeInfo& EngagerColorFlash::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EngagerColorFlash>("EngagerColorFlash")
                                      .Base<ConditionalComponent>()
                                      .Interface<EngagementListener>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
