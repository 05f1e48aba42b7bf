/*
 * Draws the attack range of an entity in two ways that share one style. For a live entity, Created
 * finds the attack component, Range reads its minimum or maximum range, and a RangeCircleProducer
 * turns the component into draw items. For an entity being placed there is no component yet, so
 * the configuration works out a range from the weapon mounts of the descriptor and passes it on
 * with the live circles of the same group.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/AttackRangeCircle.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RadiusRingBase.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeCircleProducer.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RingPreviewProducer.h"

#include <algorithm>
#include <vector>

namespace Veltor::Common {

WorldLength AttackRangeCircleConfig::PreviewRange(const EntityDescriptor& descriptor) const {
    // Kept optional to tell "no usable mount" from "a range of zero": a single enabled mount with
    // range 0 gives 0, not FallbackRange.
    std::optional<int32_t> longest;
    for (const WeaponMountConfig* mount : descriptor.Configs().All<WeaponMountConfig>()) {
        // A mount may have no weapon definition, so that is tested before its range is read.
        if (!mount->EnabledWithNoFlags() || mount->Definition == nullptr) continue;
        // The comparison starts from 0, so the result can't be negative. Enabled mounts of 5000
        // and 7000 give 5000, then 7000; a disabled one of 9000 is skipped above.
        longest = std::max(longest.value_or(0), mount->Definition->Range.Length);
    }
    return longest ? WorldLength(*longest) : FallbackRange;
}

std::shared_ptr<DrawItemProducer> AttackRangeCircleConfig::PreviewCircles(SimulationWorld& world,
                                                                          const EntityDescriptor& descriptor,
                                                                          Int3Position position) const {
    const WorldLength range = PreviewRange(descriptor);
    // A zero range drops the whole preview, the circles of existing entities in the group
    // included.
    if (range == WorldLength::Zero) return std::make_shared<EmptyBoundsProducer>();
    // Groups are compared as optionals, so configurations that name no group match each other and
    // count as one group.
    std::vector<const RangeCircleSource*> grouped;
    for (const auto& [entity, circle] : world.Components().All<AttackRangeCircle>())
        if (circle->Config().CircleGroup == CircleGroup) grouped.push_back(circle);
    // The flag puts the placed circle ahead of the grouped ones; MaxRadiusRingComponentConfig
    // passes false for the opposite order.
    return std::make_shared<RingPreviewProducer>(RingPreviewProducer::PlacedCircle{position, range.Length}, true,
                                                 std::move(grouped), Style());
}

std::unique_ptr<Object> AttackRangeCircleConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AttackRangeCircle>(context.Entity(), *this);
}

const TypeInfo& AttackRangeCircleConfig::StaticType() {
    using C = AttackRangeCircleConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AttackRangeCircleConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<PlacementCircleSource>()
                                      .Field("CircleGroup", &C::CircleGroup)
                                      .Field("FallbackRange", &C::FallbackRange)
                                      .Field("RangeKind", &C::RangeKind)
                                      .Field("Colour", &C::Colour)
                                      .Field("Width", &C::Width)
                                      .Field("BorderColour", &C::BorderColour)
                                      .Field("BorderWidth", &C::BorderWidth)
                                      .Creatable();
    return info;
}

AttackRangeCircle::AttackRangeCircle(const SimEntity& entity, const AttackRangeCircleConfig& config)
    : config_(&config), entity_(&entity), attack_(nullptr) {}

// May leave attack_ null when the entity has no attack component; Range tests for that, and until
// this call it reports no range either.
void AttackRangeCircle::Created(SimEntity& entity) { attack_ = entity.GetOrDefault<AttackComponent>(); }

std::shared_ptr<DrawItemProducer> AttackRangeCircle::Circles() const {
    return std::make_shared<RangeCircleProducer>(*this, config_->Style());
}

// Uses the same alliance test as the radius rings, though this class doesn't derive from
// RadiusRingBase.
bool AttackRangeCircle::OwnerVisible() const { return RadiusRingBase::OwnerAlliedWithViewer(*entity_); }

Int3Position AttackRangeCircle::Centre() const { return entity_->CenterPosition(); }

std::optional<int32_t> AttackRangeCircle::Range() const {
    if (attack_ == nullptr) return std::nullopt;
    // The range is asked of the attack component at each call and not stored, so a change there
    // shows in the next answer.
    const WorldLength range = config_->RangeKind == AttackRangeCircleConfig::MinimumRangeKind ? attack_->MinimumRange()
                                                                                              : attack_->MaximumRange();
    if (range == WorldLength::Zero) return std::nullopt;
    return range.Length;
}

RenderableList AttackRangeCircle::DecorationRenderables(const SimEntity&, WorldRenderer&) { return Circles()->Items(); }

const TypeInfo& AttackRangeCircle::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AttackRangeCircle>("AttackRangeCircle")
                                      .Interface<CreatedListener>()
                                      .Interface<DecorationProvider>();
    return info;
}

} // namespace Veltor::Common
