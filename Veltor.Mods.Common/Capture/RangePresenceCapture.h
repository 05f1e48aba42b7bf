#pragma once

// Presence capture over a circle around the entity's centre, moved along
// with the entity (see PresenceCaptureBase).

#include "Veltor.Mods.Common/Capture/PresenceCaptureBase.h"
#include "Veltor.Mods.Common/Capture/RangePresenceCaptureConfig.h"

namespace Veltor::Common {

class RangePresenceCapture final : public PresenceCaptureBase {
public:
    RangePresenceCapture(SimEntity& entity, const RangePresenceCaptureConfig& config);

    const RangePresenceCaptureConfig& TypedConfig() const noexcept { return *typedConfig_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    RenderablePtr AreaRenderable(const SimEntity& entity) const override;
    void UpdateArea(SimEntity& entity) override;
    void RemoveArea(SimEntity& entity, int32_t id) override;
    int32_t AddArea(SimEntity& entity) override;

private:
    const RangePresenceCaptureConfig* typedConfig_;
};

} // namespace Veltor::Common
