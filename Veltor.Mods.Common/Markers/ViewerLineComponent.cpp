/*
 * Decides whether a viewer may see an extra line of text about an entity. The text is fixed at
 * construction, while the owner and the enabled state are asked for anew on each visibility check,
 * so a change of owner takes effect at the next call.
 */
#include "Veltor.Mods.Common/Markers/ViewerLineComponent.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"

namespace Veltor::Common {

std::unique_ptr<Object> ViewerLineComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ViewerLineComponent>(context.Entity(), *this);
}

const TypeInfo& ViewerLineComponentConfig::StaticType() {
    using C = ViewerLineComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ViewerLineComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Text", &C::Text)
                                      .Field("VisibleRelations", &C::VisibleRelations)
                                      .Creatable();
    return info;
}

// An empty key skips the lookup and gives an empty line.
ViewerLineComponent::ViewerLineComponent(SimEntity& entity, const ViewerLineComponentConfig& config)
    : ConditionalComponentOf(&config), entity_(&entity),
      text_(config.Text.empty() ? std::string() : LocalizeText(config.Text)) {}

ParticipantObject* ViewerLineComponent::Owner() const { return EffectiveOwnerOf(*entity_); }

bool ViewerLineComponent::IsVisibleTo(const ParticipantObject* viewer) const {
    if (IsDisabled()) return false;
    const ParticipantObject* owner = Owner();
    if (owner == nullptr || viewer == nullptr) return false;
    // The relation is the owner's stance toward the viewer, not the viewer's toward the owner.
    const auto relation = static_cast<int32_t>(owner->StanceToward(viewer));
    // Visible when the relation has no bit outside the mask. With VisibleRelations 5, a neutral 2
    // leaves 2 and is hidden, while an allied 4 leaves 0 and is shown. A relation of 0 passes
    // whatever the mask.
    return (relation & ~Config().VisibleRelations) == 0;
}

const TypeInfo& ViewerLineComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ViewerLineComponent>("ViewerLineComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
