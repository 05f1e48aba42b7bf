#pragma once

// A fading ribbon behind a moving entity: every tick a point fixed to the
// entity's body (an offset in its own frame, turned with its quantised
// orientation) goes into a trail draw item that keeps the newest
// HistoryLength points; the entity shows the trail while the component is
// enabled. Width and colour run from the start values at the newest point
// to the end values at the oldest. Presentation only, never hashed.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Common {

class ModelFrameView;
class TrailDrawItem;

class MotionTrailConfig final : public ConditionalComponentConfig {
public:
    Int3Offset LocalOffset;
    int32_t DepthValue = 0;
    // Points kept (at least 1), and how many of the newest are left out
    // when drawing.
    int32_t HistoryLength = 25;
    int32_t HistoryExtra = 0;
    int32_t StartThickness = 64;
    // StartThickness when not given.
    std::optional<int32_t> EndThickness;
    // Only the low 24 bits count.
    int32_t StartRgb = -1;
    // The start takes the owner's colour (keeping StartAlpha).
    bool StartFlag = true;
    int32_t StartAlpha = 255;
    // The start's RGB when not given.
    std::optional<int32_t> EndRgb;
    // Counts only with EndRgb; StartFlag otherwise.
    bool EndFlag = false;
    int32_t EndAlpha = 0;

    ArgbColor StartColour() const noexcept;
    ArgbColor EndColour() const noexcept;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class MotionTrail final : public ConditionalComponentOf<MotionTrailConfig>,
                          public TickingComponent,
                          public RenderSource {
public:
    // ArgumentOutOfRangeError for a HistoryLength below 1.
    MotionTrail(const SimEntity& entity, const MotionTrailConfig& config);
    ~MotionTrail() override;

    const TrailDrawItem& Trail() const noexcept { return *trail_; }
    ArgbColor StartColour() const noexcept { return startColour_; }
    ArgbColor EndColour() const noexcept { return endColour_; }

    // Records the body point, enabled or not.
    void Tick(SimEntity& entity) override;
    // Nothing while disabled, else the trail.
    RenderableList Renderables(const SimEntity& entity, const WorldDrawView& view) const override;
    // Starts an empty trail.
    void Reset(const SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Takes the entity's model frame (InvalidOperationError without one).
    void OnCreated(SimEntity& entity) override;

private:
    std::shared_ptr<TrailDrawItem> MakeTrail(const SimEntity& entity) const;

    ArgbColor startColour_;
    ArgbColor endColour_;
    const ModelFrameView* bodyFrame_ = nullptr;
    std::shared_ptr<TrailDrawItem> trail_;
};

} // namespace Veltor::Common
