#pragma once

// The base of the world components that make palettes per participant:
// the presenter asks for each participant's palettes in its colour when it
// starts showing the world and whenever that colour is set. Names are
// NamePrefix + the participant's name.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <string>
#include <string_view>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class ParticipantPaletteProviderConfig : public ComponentConfig {
public:
    std::string NamePrefix;

    virtual void LoadParticipantPalette(WorldRenderer& renderer, std::string_view participantName, ArgbColor colour,
                                        bool replaceExisting) const = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    ParticipantPaletteProviderConfig() = default;
    explicit ParticipantPaletteProviderConfig(std::string namePrefix) : NamePrefix(std::move(namePrefix)) {}
    std::string NameFor(std::string_view participantName) const { return NamePrefix + std::string(participantName); }
};

} // namespace Veltor::Common
