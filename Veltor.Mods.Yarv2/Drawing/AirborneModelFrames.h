#pragma once

// See AirborneModelFramesConfig. The part goes to the entity's model body
// through the body's part host, so this module needs no model format of
// its own; the frame is a look and stays out of the synchronisation hash.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ModelPartHost.h"
#include "Veltor.Mods.Yarv2/Drawing/AirborneModelFramesConfig.h"

#include <cstdint>

namespace Veltor {
class TypeIndexedSet;
class WorldProjection;
} // namespace Veltor

namespace Veltor::Yarv2 {

class AirborneModelFrames final : public ConditionalComponent, public TickingComponent {
public:
    // Starts at the frame of the entity's frame init for this component (0
    // without one), wrapped into the sequence. ArgumentError when the
    // entity has no model body; ContentError naming the type for a
    // sequence of no frames.
    AirborneModelFrames(EntityInitContext& init, const AirborneModelFramesConfig& config);
    ~AirborneModelFrames() override;

    const AirborneModelFramesConfig& Settings() const noexcept { return *settings_; }
    int32_t Frame() const noexcept { return frame_; }
    int32_t FrameCount() const noexcept { return frameCount_; }
    int32_t TickCounter() const noexcept { return ticks_; }

    void Tick(SimEntity& entity) override;
    // Hands the current frame to a new entity made from this one.
    void SaveFrame(TypeIndexedSet& inits) const;
    // The part's rectangle at the entity's centre, at the body's scale.
    IntRect ScreenBounds(const SimEntity& entity, const WorldProjection& projection) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AirborneModelFramesConfig* settings_;
    Common::ModelPartHost* host_;
    Common::ModelPartHost::PartId part_ = 0;
    int32_t frameCount_ = 0;
    int32_t ticks_ = 0;
    int32_t frame_ = 0;
};

} // namespace Veltor::Yarv2
