#pragma once

// The world component of a ParticipantPaletteProviderConfig: it hands the
// presenter's request for a participant's palettes to its configuration.

#include "Veltor.Game/Presentation/PaletteProviders.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor::Common {

class ParticipantPaletteProviderConfig;

class ParticipantPaletteSource final : public Object, public ParticipantPaletteProvider {
public:
    // The configuration must outlive the component.
    explicit ParticipantPaletteSource(const ParticipantPaletteProviderConfig& config) noexcept : config_(&config) {}

    const ParticipantPaletteProviderConfig& Config() const noexcept { return *config_; }
    void UpdateParticipantPalettes(WorldRenderer& renderer, std::string_view participantName, ArgbColor colour,
                                   bool replaceExisting) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ParticipantPaletteProviderConfig* config_;
};

} // namespace Veltor::Common
