/*
 * Builds percentage modifiers from their configurations and supplies the calculations behind them.
 * A plain modifier reads its percent from the configuration; a linked one also reports its entity
 * to a target on the owner's participant entity when it enters or leaves the world. The kind
 * filter is answered by the configuration itself, and the inverse provider computes from a setting
 * held elsewhere. Throughout, 100 stands for no change.
 */
#include "Veltor.Mods.Common/Modifiers/PercentModifier.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Modifiers/PercentProviders.h"
#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::unique_ptr<Object> PercentModifierConfig::Create(EntityInitContext&) const {
    return std::make_unique<PercentModifier>(this);
}

const TypeInfo& PercentModifierConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PercentModifierConfig>("PercentModifierConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Percent", &PercentModifierConfig::Percent)
                                      .Creatable();
    return info;
}

// The entity is passed on because the link is looked up from its owner during construction.
std::unique_ptr<Object> LinkedPercentModifierConfig::Create(EntityInitContext& context) const {
    return std::make_unique<LinkedPercentModifier>(this, context.Entity());
}

const TypeInfo& LinkedPercentModifierConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LinkedPercentModifierConfig>("LinkedPercentModifierConfig")
                                      .Base<PercentModifierConfig>()
                                      .Creatable();
    return info;
}

// Both filters must pass, and a failed one yields the neutral 100. With Percent 80, Kinds {Tank}
// and no requirement, "Tank" gets 80 and "Ship" gets 100. The inherited condition is not consulted
// here.
int32_t KindFilteredPercentModifierConfig::PercentFor(const std::set<std::string>& subjectNames,
                                                      std::string_view kind) const {
    if (!Kinds.empty() && !Kinds.contains(std::string(kind))) return 100;
    if (!Requirement.empty()) {
        bool met = false;
        // One shared name is enough; the subject need not carry them all.
        for (const std::string& name : Requirement)
            if (subjectNames.contains(name)) {
                met = true;
                break;
            }
        if (!met) return 100;
    }
    return Percent;
}

std::unique_ptr<Object> KindFilteredPercentModifierConfig::Create(EntityInitContext&) const {
    return std::make_unique<ConfiguredValues>(this);
}

const TypeInfo& KindFilteredPercentModifierConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<KindFilteredPercentModifierConfig>("KindFilteredPercentModifierConfig")
            .Base<ConditionalComponentConfig>()
            .Field("Percent", &KindFilteredPercentModifierConfig::Percent)
            .Field("Requirement", &KindFilteredPercentModifierConfig::Requirement)
            .Field("Kinds", &KindFilteredPercentModifierConfig::Kinds)
            .Creatable();
    return info;
}

PercentModifier::PercentModifier(const PercentModifierConfig* config) : ConditionalComponent(config), config_(config) {}

const TypeInfo& PercentModifier::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PercentModifier>("PercentModifier")
                                      .Base<ConditionalComponent>()
                                      .Interface<PercentModifierSource>();
    return info;
}

LinkedPercentModifier::LinkedPercentModifier(const LinkedPercentModifierConfig* config, SimEntity& entity)
    : PercentModifier(config), link_(LinkOf(entity.Owner())) {}

// Null is a normal result: the entity may have no owner, the owner no participant entity, or that
// entity no link target. Callers test the link before using it.
ModifierLinkTarget* LinkedPercentModifier::LinkOf(const ParticipantObject* owner) {
    if (owner == nullptr || owner->ParticipantEntity() == nullptr) return nullptr;
    return owner->ParticipantEntity()->GetOrDefault<ModifierLinkTarget>();
}

void LinkedPercentModifier::AddedToWorld(SimEntity& entity) {
    if (link_ != nullptr) link_->Update(entity);
}

// Entering and leaving make the same call, so the target is not told which of the two happened.
void LinkedPercentModifier::RemovedFromWorld(SimEntity& entity) {
    if (link_ != nullptr) link_->Update(entity);
}

// Takes the owner from the argument, and a null one clears the link. Later world events then go to
// the new owner's target.
void LinkedPercentModifier::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    link_ = LinkOf(newOwner);
}

const TypeInfo& LinkedPercentModifier::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LinkedPercentModifier>("LinkedPercentModifier")
                                      .Base<PercentModifier>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

// A reduction by 20 percent is undone by 10000 / 80 = 125, one by 50 percent by 200. The setting
// is read through a pointer, so it must outlive the provider.
int32_t InversePercentProvider::Percent() const { return Divide<int32_t>(10000, 100 - *x_); }

// Refusing 100 when the setting is loaded keeps the zero divisor out of Percent().
void InversePercentProvider::CheckSetting(int32_t x, std::string_view fieldName) {
    if (x == 100)
        throw ContentError(
            fmt::format("{} may not be 100: a reduction by the whole amount cannot be undone.", fieldName));
}

} // namespace Veltor::Common
