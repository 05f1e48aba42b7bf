/*
 * Keeps an entity's set of text tags, filled from its init values at construction and changed
 * afterwards by AddTag and RemoveTag.
 */
#include "Veltor.Mods.Common/Markers/EntityTagsComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Data/TagsInitValue.h"

namespace Veltor::Common {

std::unique_ptr<Object> EntityTagsComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<EntityTagsComponent>(context, *this);
}

const TypeInfo& EntityTagsComponentConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EntityTagsComponentConfig>("EntityTagsComponentConfig").Base<ComponentConfig>().Creatable();
    return info;
}

EntityTagsComponent::EntityTagsComponent(const EntityInitContext& context, const EntityTagsComponentConfig& config) {
    // The configuration's address selects the init value meant for this component. Without one the
    // pointer is null and the set starts empty.
    if (const TagsInitValue* init = context.GetOrDefault<TagsInitValue>(&config))
        for (const std::string& tag : init->Value()) tags_.insert(tag);
}

// Adding a tag twice gives true, then false, and one RemoveTag takes it away, since additions are
// not counted.
bool EntityTagsComponent::AddTag(const std::string& tag) { return tags_.insert(tag).second; }

bool EntityTagsComponent::RemoveTag(const std::string& tag) { return tags_.erase(tag) > 0; }

const TypeInfo& EntityTagsComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EntityTagsComponent>("EntityTagsComponent");
    return info;
}

} // namespace Veltor::Common
