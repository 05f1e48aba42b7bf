/*
 * Chooses the words that describe an entity to a viewer from the viewer's relation. The choice is
 * made wholly in the configuration, by TextFor; the component adds the entity and its effective
 * owner, from which a caller can work out the relation to pass in.
 */
#include "Veltor.Mods.Common/Markers/ViewerNameComponent.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantRelation.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"

namespace Veltor::Common {

namespace {

std::string Localized(const std::string& key) { return key.empty() ? std::string() : LocalizeText(key); }

} // namespace

// With KindNameRelations 1, relation 1 leaves no bit outside the mask and goes on to the kind
// name, while relation 4 leaves 4 and gets Name. The default mask of 0 gives Name for every
// relation.
std::string ViewerNameComponentConfig::TextFor(int32_t relation) const {
    if (relation == 0 || (relation & ~KindNameRelations) != 0) return Localized(Name);
    // The default text is used as it stands, without a lookup, unlike KindName, which is a key.
    std::string kind = KindName.empty() ? std::string(DefaultKindText) : Localized(KindName);
    if (!UsePrefixes) return kind;
    const std::string* prefix = nullptr;
    switch (relation) {
    case static_cast<int32_t>(ParticipantRelation::Ally): prefix = &AlliedPrefix; break;
    case static_cast<int32_t>(ParticipantRelation::Neutral): prefix = &NeutralPrefix; break;
    case static_cast<int32_t>(ParticipantRelation::Enemy): prefix = &EnemyPrefix; break;
    // A relation with several bits set matches no case and gets the kind name without a prefix.
    default: break;
    }
    // Leaving here keeps a stray separator from the front of the text. NeutralPrefix is empty by
    // default, so a neutral viewer then reads the bare kind name.
    if (prefix == nullptr || prefix->empty()) return kind;
    return Localized(*prefix) + std::string(PrefixSeparator) + kind;
}

std::unique_ptr<Object> ViewerNameComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ViewerNameComponent>(context.Entity(), *this);
}

const TypeInfo& ViewerNameComponentConfig::StaticType() {
    using C = ViewerNameComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ViewerNameComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Name", &C::Name)
                                      .Field("KindName", &C::KindName)
                                      .Field("AlliedPrefix", &C::AlliedPrefix)
                                      .Field("NeutralPrefix", &C::NeutralPrefix)
                                      .Field("EnemyPrefix", &C::EnemyPrefix)
                                      .Field("UsePrefixes", &C::UsePrefixes)
                                      .Field("KindNameRelations", &C::KindNameRelations)
                                      .Field("ShowName", &C::ShowName)
                                      .Creatable();
    return info;
}

ParticipantObject* ViewerNameComponent::Owner() const { return EffectiveOwnerOf(*entity_); }

const TypeInfo& ViewerNameComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ViewerNameComponent>("ViewerNameComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
