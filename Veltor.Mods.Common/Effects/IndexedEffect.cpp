/*
 * Keeps an effect's entry in the presenter's index in step with its life: File adds it once and
 * moves it afterwards, and the destructor takes it out. The filed flag records that an entry was
 * made, while the index is asked from the world on each use, because there may be no presenter.
 */
#include "Veltor.Mods.Common/Effects/IndexedEffect.h"

#include "Veltor.Game/Simulation/Effects/EffectScreenIndex.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"

namespace Veltor::Common {

const TypeInfo& IndexedEffect::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<IndexedEffect>("IndexedEffect").Base<WorldEffect>().Interface<SpatiallyIndexedEffect>();
    return info;
}

// A filed effect reads its world here, so the world must outlive it.
IndexedEffect::~IndexedEffect() { Unfile(); }

const GridMap& IndexedEffect::RequireMap(const SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("A sprite effect needs a world with a map.");
    return *world.Map();
}

void IndexedEffect::File(Int3Position position, const SpriteFrame* sprite) {
    EffectScreenIndex* index = world_->EffectIndex();
    if (index == nullptr) return;
    if (filed_) {
        index->UpdateEffect(*this, position, sprite);
        return;
    }
    index->AddEffect(*this, position, sprite);
    filed_ = true;
}

void IndexedEffect::QueueRemoval() {
    if (removalQueued_) return;
    removalQueued_ = true;
    // Destroying the effect takes it out of the index.
    QueueEffectRemoval(*world_, *this);
}

// The flag drops first, so a second call does nothing; without a presenter there is no index to
// leave.
void IndexedEffect::Unfile() noexcept {
    if (!filed_) return;
    filed_ = false;
    if (EffectScreenIndex* index = world_->EffectIndex()) index->RemoveEffect(*this);
}

} // namespace Veltor::Common
