/*
 * Decides which image a sprite body uses and checks the per-faction images when the rules are
 * loaded. The choice goes from the faction's own image to the general one and last to the entity
 * kind's name, and the result is in lower case whichever step supplies it.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::string SpriteBodyConfig::ResolveKeyedOverride(const SpriteBodyConfig& config, const EntityDescriptor* descriptor,
                                                   std::string_view faction) {
    if (!faction.empty()) {
        // Only the image is lowered, while the faction is passed to the lookup as it stands. With
        // Image "Tank" and "TankRed" listed for faction "red", "red" gives "tankred" and an
        // unlisted "blue" falls through to "tank".
        if (const std::string* image = config.ImagesByFaction.Find(std::string(faction))) return AsciiLowerCase(*image);
    }
    if (!config.Image.empty()) return AsciiLowerCase(config.Image);
    // The descriptor is needed only in this last step, so a null one is accepted as long as an
    // image was found above.
    if (descriptor == nullptr) throw ArgumentNullError("descriptor");
    return AsciiLowerCase(descriptor->Name());
}

void SpriteBodyConfig::CheckFactionImages(std::string_view owner) const {
    // An entry with an empty image would still be found by the lookup and returned as an empty
    // name, without falling back to Image, so loading stops with an error that names the faction.
    for (const auto& [faction, image] : ImagesByFaction)
        if (image.empty())
            throw ContentError(
                fmt::format("{}: the image of faction '{}' in ImagesByFaction is missing.", owner, faction));
}

void SpriteBodyConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) { CheckFactionImages(owner.Name); }

std::unique_ptr<Object> SpriteBodyConfig::Create(EntityInitContext& context) const {
    return std::make_unique<SpriteBody>(context, *this);
}

const TypeInfo& SpriteBodyConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpriteBodyConfig>("SpriteBodyConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Interface<KindImageSource>()
                                      .Field("Image", &SpriteBodyConfig::Image)
                                      .Field("ImagesByFaction", &SpriteBodyConfig::ImagesByFaction)
                                      .Field("Palette", &SpriteBodyConfig::Palette)
                                      .Field("PlayerPalette", &SpriteBodyConfig::PlayerPalette)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
