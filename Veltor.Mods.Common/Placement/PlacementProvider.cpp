/*
 * Runs a countdown that decides when a provider counts as active, and derives its range circle and
 * progress bar from the same state. The constructor starts the countdown and takes the rule
 * overrides and world flags; Tick then lowers the countdown. IsActive, RangeVisuals and
 * DelayFraction only read it, so their answers change as ticks pass or RestartDelay refills it.
 */
#include "Veltor.Mods.Common/Placement/PlacementProvider.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Placement/PlacementChecks.h"
#include "Veltor.Mods.Common/Placement/RuleOverrides.h"

namespace Veltor::Common {

std::unique_ptr<Object> PlacementProviderConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PlacementProvider>(this, context.Entity());
}

const TypeInfo& PlacementProviderConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PlacementProviderConfig>("PlacementProviderConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("Range", &PlacementProviderConfig::Range)
                                      .Field("ResetDelay", &PlacementProviderConfig::ResetDelay)
                                      .Field("InitialDelay", &PlacementProviderConfig::InitialDelay)
                                      .Field("ActiveColour", &PlacementProviderConfig::ActiveColour)
                                      .Field("InactiveColour", &PlacementProviderConfig::InactiveColour)
                                      .Field("CircleWidth", &PlacementProviderConfig::CircleWidth)
                                      .Field("BorderColour", &PlacementProviderConfig::BorderColour)
                                      .Field("BorderWidth", &PlacementProviderConfig::BorderWidth)
                                      .Creatable();
    return info;
}

// Total and remaining delay start equal, so the progress bar begins full. The overrides stay null
// when there is no owner or the owner has no participant entity, which OverridesMakeActive treats
// as no override.
PlacementProvider::PlacementProvider(const PlacementProviderConfig* config, SimEntity& entity)
    : TwoConditionComponent(config), config_(config), overrides_(nullptr), entity_(&entity),
      delayTotal_(config->InitialDelay), delayRemaining_(config->InitialDelay) {
    if (ParticipantObject* owner = entity.Owner())
        if (SimEntity* ownerEntity = owner->ParticipantEntity())
            overrides_ = ownerEntity->GetOrDefault<RuleOverrides>();
    const PlacementRuleFlags rules = PlacementRuleFlagsOf(entity.World());
    alliesCount_ = rules.AlliesCount;
    providerRequired_ = rules.ProviderRequired;
}

bool PlacementProvider::OverridesMakeActive() const noexcept {
    return overrides_ != nullptr && overrides_->Enabled && overrides_->ProvidersAlwaysActive;
}

// Order matters: a disabled or paused provider is inactive even when the overrides would make it
// active, while the overrides skip only the delay.
bool PlacementProvider::IsActive() const noexcept {
    if (IsDisabled() || IsPaused()) return false;
    if (OverridesMakeActive()) return true;
    return delayRemaining_ == 0;
}

// Stops at zero, the exact value IsActive tests for. An InitialDelay of 3 makes the provider
// active after the third tick.
void PlacementProvider::Tick(SimEntity&) {
    if (delayRemaining_ > 0) --delayRemaining_;
}

// Without a provider requirement nothing is shown, not even to the owner. An owner sees its own
// provider whether or not allies count.
bool PlacementProvider::VisibleToViewer() const {
    if (!providerRequired_) return false;
    const ParticipantObject* viewer = entity_->World().ViewingParticipant();
    const ParticipantObject* owner = entity_->Owner();
    if (owner == viewer) return true;
    return alliesCount_ && owner != nullptr && owner->IsAlliedWith(viewer);
}

// Pausing does not hide the circle: a paused provider still draws it, in the inactive colour.
std::vector<RangeCircle> PlacementProvider::RangeVisuals() const {
    std::vector<RangeCircle> circles;
    if (IsDisabled() || !VisibleToViewer()) return circles;
    circles.push_back({entity_->CenterPosition(), config_->Range,
                       IsActive() ? config_->ActiveColour : config_->InactiveColour, config_->CircleWidth,
                       config_->BorderColour, config_->BorderWidth});
    return circles;
}

// Share of the delay still to run, so it falls from 1 towards 0: 50 of 200 ticks left gives 0.25.
float PlacementProvider::DelayFraction() const {
    if (IsDisabled() || !VisibleToViewer()) return 0.0f;
    // The zero-total test also keeps the division below from dividing by zero.
    if (delayRemaining_ == 0 || delayTotal_ == 0 || OverridesMakeActive()) return 0.0f;
    return static_cast<float>(delayRemaining_) / static_cast<float>(delayTotal_);
}

const TypeInfo& PlacementProvider::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PlacementProvider>("PlacementProvider")
                                      .Base<TwoConditionComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<ProgressDisplay>();
    return info;
}

} // namespace Veltor::Common
