/*
 * Finds a facing count in three steps: from the descriptor to its sprite body config, from there
 * to the image name for the faction, and from the image to the named sequence. The config does
 * this work without a live entity; the component it creates adds only its type to the conditional
 * base.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/SequenceValueSourceConfig.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

int32_t SequenceValueSourceConfig::Value(const EntityDescriptor& descriptor, const SequenceCache& sequences,
                                         std::string_view faction) const {
    // Tested before any lookup, so that the error names the descriptor whose rules need changing.
    if (SequenceName.empty())
        throw ContentError(fmt::format("The sequence value source of '{}' names no sequence.", descriptor.Name()));
    const SpriteBodyConfig* body = descriptor.GetConfigOrDefault<SpriteBodyConfig>();
    if (body == nullptr)
        throw ContentError(
            fmt::format("The sequence value source of '{}' needs a sprite body to find its image.", descriptor.Name()));
    // The faction takes part in choosing the image, so one kind can give different counts: if one
    // faction's image has 8 facings in this sequence and another's has 32, Value returns 8 and 32.
    const std::string image = SpriteBodyConfig::ResolveKeyedOverride(*body, &descriptor, faction);
    return sequences.GetSequence(image, SequenceName)->Facings();
}

std::unique_ptr<Object> SequenceValueSourceConfig::Create(EntityInitContext&) const {
    // The init context goes unused, as the component needs nothing from its entity when built.
    return std::make_unique<SequenceValueSource>(*this);
}

const TypeInfo& SequenceValueSourceConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SequenceValueSourceConfig>("SequenceValueSourceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("SequenceName", &SequenceValueSourceConfig::SequenceName)
                                      .Creatable();
    return info;
}

const TypeInfo& SequenceValueSource::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SequenceValueSource>("SequenceValueSource").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
