#pragma once

// Turns its entity into the target descriptor after a presence capture
// (see CaptureMorphComponentConfig), with the faction it was made with and
// its current facing.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Capture/CaptureListener.h"
#include "Veltor.Mods.Common/Capture/CaptureMorphComponentConfig.h"

#include <string>

namespace Veltor::Common {

class CaptureMorphComponent final : public Object, public CaptureListener {
public:
    // ContentError when the rules lack the target descriptor.
    CaptureMorphComponent(SimEntity& entity, const std::string* factionValue,
                          const CaptureMorphComponentConfig& config);

    const CaptureMorphComponentConfig& Config() const noexcept { return *config_; }
    const std::string& Faction() const noexcept { return faction_; }

    void OnCaptured(SimEntity& entity, SimEntity& capturer, ParticipantObject* oldOwner, ParticipantObject* newOwner,
                    const std::set<std::string>& claimTags) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const CaptureMorphComponentConfig* config_;
    std::string faction_;
};

} // namespace Veltor::Common
