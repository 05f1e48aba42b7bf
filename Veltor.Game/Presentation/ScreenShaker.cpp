/*
 * Keeps a list of timed shake effects and, once per tick, turns them into one displacement of the
 * viewport's centre. Tick asks CurrentOffset, which multiplies the clamped Multiplier by the
 * capped Intensity and by a wave taken from the tick count. A renderer must be attached before the
 * first tick that finds an effect. The offset is added to wherever the centre is at that moment,
 * not to a remembered rest position.
 */
#include "Veltor.Game/Presentation/ScreenShaker.h"

#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Veltor {

namespace {

// NaN fails both comparisons and comes back unchanged.
float ScreenShakerClampTo(float value, float low, float high) {
    return value < low ? low : (value > high ? high : value);
}

} // namespace

std::unique_ptr<Object> ScreenShakerConfig::Create(EntityInitContext&) const { return Create(); }

std::unique_ptr<ScreenShaker> ScreenShakerConfig::Create() const { return std::make_unique<ScreenShaker>(*this); }

const TypeInfo& ScreenShakerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ScreenShakerConfig>("ScreenShakerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("MinMultiplier", &ScreenShakerConfig::MinMultiplier)
                                      .Field("MaxMultiplier", &ScreenShakerConfig::MaxMultiplier)
                                      .Creatable();
    return info;
}

const TypeInfo& ScreenShaker::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ScreenShaker>("ScreenShaker").Interface<TickingComponent>().Interface<WorldShownListener>();
    return info;
}

void ScreenShaker::AttachRenderer(SimulationWorld&, WorldRenderer& renderer) { renderer_ = &renderer; }

void ScreenShaker::AddEffect(int32_t duration, Int3Position position, int32_t intensity, float multiplierX,
                             float multiplierY) {
    effects_.push_back(
        ShakeEffect{static_cast<int32_t>(static_cast<uint32_t>(tickCount_) + static_cast<uint32_t>(duration)), position,
                    intensity, Float2Vector(multiplierX, multiplierY)});
}

WorldRenderer& ScreenShaker::RequireRenderer() const {
    if (renderer_ == nullptr) throw NullReferenceError("The screen shaker has no world presenter to shake.");
    return *renderer_;
}

Float2Vector ScreenShaker::Multiplier() const {
    Float2Vector sum(0.0f, 0.0f);
    // The sum is clamped, not each effect, so opposite multipliers cancel: with the default bounds
    // 2 and 2 give 3, while 2 and -2 give 0.
    for (const ShakeEffect& effect : effects_)
        sum = Float2Vector(sum.X + effect.Multiplier.X, sum.Y + effect.Multiplier.Y);
    return {ScreenShakerClampTo(sum.X, config_.MinMultiplier.X, config_.MaxMultiplier.X),
            ScreenShakerClampTo(sum.Y, config_.MinMultiplier.Y, config_.MaxMultiplier.Y)};
}

float ScreenShaker::Intensity() const {
    Int3Position centre = RequireRenderer().Viewport().CentrePosition();
    float sum = 0.0f;
    for (const ShakeEffect& effect : effects_) {
        // Widened before subtracting, because the difference of two coordinates may not fit in 32
        // bits.
        int64_t dx = static_cast<int64_t>(effect.Position.X) - centre.X;
        int64_t dy = static_cast<int64_t>(effect.Position.Y) - centre.Y;
        int64_t dz = static_cast<int64_t>(effect.Position.Z) - centre.Z;
        int64_t squared = dx * dx + dy * dy + dz * dz;
        // An effect of no intensity at the very centre adds nothing: 0 / 0
        // would make the whole sum, and with it the shake, not a number.
        if (effect.Intensity == 0 && squared == 0) continue;
        // A positive intensity right at the centre divides to infinity, which the cap below brings
        // to MaxIntensity.
        sum += static_cast<float>(effect.Intensity) / static_cast<float>(squared);
    }
    // The argument order matters: std::min returns its first argument when the comparison fails,
    // which is how NaN gets through. Negative sums have no lower cap.
    return std::min(sum * IntensityScale, MaxIntensity);
}

Float2Vector ScreenShaker::CurrentOffset() const {
    Float2Vector m = Multiplier();
    float i = Intensity();
    // 2 x the tick count wraps as an int32.
    auto twice = static_cast<int32_t>(2u * static_cast<uint32_t>(tickCount_));
    // At tick 1 this is 2 pi, so the sine is 1 and the cosine about 0.31; at tick 0 they are 0 and
    // 1.
    double a = static_cast<double>(twice) * std::numbers::pi;
    auto s = static_cast<float>(std::sin(a * 0.25));
    auto c = static_cast<float>(std::cos(a / 5));
    return {i * m.X * s, i * m.Y * c};
}

void ScreenShaker::Tick() {
    if (!effects_.empty()) {
        Veltor::Viewport& viewport = RequireRenderer().Viewport();
        Float2Vector o = CurrentOffset();
        // An offset of 10 at zoom 2 moves the centre by 5.
        float inverse = 1.0f / viewport.Zoom();
        Int2Pair move(SaturatingCast<int32_t>(o.X * inverse), SaturatingCast<int32_t>(o.Y * inverse));
        viewport.SetCentre(viewport.Centre() + move);
        // Dropped after the move, so an effect still counts in its last tick. The test is for
        // equality, so it relies on the count passing through each value in turn.
        std::erase_if(effects_, [this](const ShakeEffect& effect) { return effect.EndTick == tickCount_; });
    }
    tickCount_ = static_cast<int32_t>(static_cast<uint32_t>(tickCount_) + 1u);
}

} // namespace Veltor
