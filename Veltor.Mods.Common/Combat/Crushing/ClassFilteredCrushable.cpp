/*
 * Answers whether a crusher may enter the entity's cell and, separately, whether the crush kills
 * it. CanBeCrushedBy judges one crusher, while CrushableMask answers for all participants at once.
 * OnCrush then applies its own ally and class rules, so a crusher that was let through may still
 * leave the entity alive.
 */
#include "Veltor.Mods.Common/Combat/Crushing/ClassFilteredCrushable.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Crushing/AllyCrusherMarker.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Movement/CrushingMoverConfig.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"

namespace Veltor::Common {

namespace {

// The marker is read from the crusher's descriptor, and a crusher without a descriptor counts as
// unmarked.
bool IsMarked(const SimEntity& crusher) {
    const EntityDescriptor* descriptor = crusher.Descriptor();
    return descriptor != nullptr && descriptor->GetConfigOrDefault<AllyCrusherMarkerConfig>() != nullptr;
}

// An entity without an owner has no allies, so the ally rules never protect it.
bool IsAlliedCrusher(const SimEntity& entity, const SimEntity& crusher) {
    const ParticipantObject* owner = entity.Owner();
    return owner != nullptr && owner->StanceToward(crusher.Owner()) == ParticipantRelation::Ally;
}

} // namespace

std::unique_ptr<Object> ClassFilteredCrushableConfig::Create(EntityInitContext&) const {
    return std::make_unique<ClassFilteredCrushable>(*this);
}

const TypeInfo& ClassFilteredCrushableConfig::StaticType() {
    using C = ClassFilteredCrushableConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ClassFilteredCrushableConfig")
                                      .Base<ComponentConfig>()
                                      .Field("CrushKinds", &C::CrushKinds)
                                      .Field("CrusherClassFilter", &C::CrusherClassFilter)
                                      .Field("IgnoreAlliedCrushers", &C::IgnoreAlliedCrushers)
                                      .Field("AlliesCannotCrush", &C::AlliesCannotCrush)
                                      .Creatable();
    return info;
}

bool ClassFilteredCrushable::CanBeCrushedBy(const SimEntity& entity, const SimEntity& crusher,
                                            CrushClassSet classes) const {
    // The marker lifts only the ally ban; the crush classes must still overlap.
    if (config_->AlliesCannotCrush && !IsMarked(crusher) && IsAlliedCrusher(entity, crusher)) return false;
    return config_->CrushKinds.Overlaps(classes);
}

// There is no crusher here to check for a marker, so allied participants are left out even though
// CanBeCrushedBy accepts their marked crushers. With participants 1111, own bit 0001 and allied
// bit 0010, the result is 1100.
uint64_t ClassFilteredCrushable::CrushableMask(const SimEntity& entity, CrushClassSet classes) const {
    if (!config_->CrushKinds.Overlaps(classes)) return 0;
    const uint64_t all = entity.World().AllParticipantsMask();
    if (!config_->AlliesCannotCrush || entity.Owner() == nullptr) return all;
    // The owner counts as its own ally, as it does when a crusher asks.
    return all & ~(entity.Owner()->AlliedMask() | entity.Owner()->OwnMask());
}

void ClassFilteredCrushable::OnCrush(SimEntity& entity, SimEntity& crusher, CrushClassSet classes) {
    // A marked crusher stops here whoever owns it, so the marker spares enemies' entities as well.
    if (!config_->CrushKinds.Overlaps(classes) || IsMarked(crusher)) return;
    if (config_->IgnoreAlliedCrushers && IsAlliedCrusher(entity, crusher)) return;
    // This comes before the class filter, which needs a mover's classes to compare. A null
    // position also fails the cast and so kills, without damage kinds.
    if (dynamic_cast<const EntityMover*>(crusher.Position()) == nullptr) {
        KillEntity(entity, &crusher);
        return;
    }
    const CrushingMoverConfig* mover = CrushingMoverOf(crusher);
    // The filter reads the classes of the mover's configuration, not the classes argument tested
    // above. An empty overlap or a missing configuration spares the entity.
    if (mover == nullptr || !config_->CrusherClassFilter.Overlaps(mover->CrushClasses())) return;
    KillEntity(entity, &crusher, mover->CrushDamageKinds());
}

const TypeInfo& ClassFilteredCrushable::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ClassFilteredCrushable>("ClassFilteredCrushable")
                                      .Interface<CrushableSource>()
                                      .Interface<CrushNotified>();
    return info;
}

} // namespace Veltor::Common
