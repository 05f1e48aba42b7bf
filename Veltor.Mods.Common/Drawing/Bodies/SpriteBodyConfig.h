#pragma once

// The settings of an entity's sprite body: the image its animations draw
// (per faction, else Image, else the entity kind's name) and the palette of
// animations registered without one of their own (Palette, else the
// player palette: PlayerPalette followed by the owner's name).
//
//     SpriteBody:
//         Image: tank
//         ImagesByFaction:
//             north: tank-north
//
// Every faction entry must name an image: an empty one stops the rules
// with a ContentError naming the entity kind and the faction.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/KindImageSource.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

class SpriteBodyConfig : public ComponentConfig, public RuleSetLoadedHook, public KindImageSource {
public:
    static constexpr std::string_view DefaultPlayerPalette = "player";

    // Empty: the entity kind's name.
    std::string Image;
    OrderedMap<std::string, std::string> ImagesByFaction;
    // Empty: the player palette.
    std::string Palette;
    std::string PlayerPalette{DefaultPlayerPalette};

    // The faction's image when there is one for a non-empty faction, else
    // Image when set, else the descriptor's name; lower-cased.
    static std::string ResolveKeyedOverride(const SpriteBodyConfig& config, const EntityDescriptor* descriptor,
                                            std::string_view faction);
    std::string ImageFor(const EntityDescriptor* descriptor, std::string_view faction) const override {
        return ResolveKeyedOverride(*this, descriptor, faction);
    }

    // ContentError for a faction entry without an image.
    void CheckFactionImages(std::string_view owner) const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
