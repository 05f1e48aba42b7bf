/*
 * Draws a wavy beam by walking a straight line in fixed steps and joining points raised or lowered
 * by a sine. Draw first derives the step, the number of segments and the phase change, then loops
 * with only additions and one sine per point.
 */
#include "Veltor.Mods.Yarv2/DrawItems/WaveBeamDrawItem.h"

#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

#include <algorithm>

namespace Veltor::Yarv2 {

RenderablePtr WaveBeamDrawItem::WithZOffset(int32_t) const { return std::make_shared<WaveBeamDrawItem>(*this); }

RenderablePtr WaveBeamDrawItem::OffsetBy(Int3Offset offset) const {
    auto copy = std::make_shared<WaveBeamDrawItem>(*this);
    // Only the source moves, since the beam is a vector from it and its end follows.
    copy->source_ = source_ + offset;
    return copy;
}

void WaveBeamDrawItem::Draw(const WorldDrawView& view, Common::ColourDrawer& world, Common::ColourDrawer&) const {
    // A zero beam has length 0, which would make the divisor below 0.
    if (beam_ == Int3Offset(0, 0, 0)) return;
    const int64_t length = beam_.Length();
    // The step's products pass 32 bits on long beams with long waves.
    const int64_t divisor = length * segmentsPerWave_;
    // For a beam of 4096 along X, a wavelength of 1024 and 8 segments per wave, the step is 4096 *
    // 1024 / 32768 = 128.
    const auto stepOf = [&](int32_t c) {
        return static_cast<int32_t>(Divide<int64_t>(static_cast<int64_t>(c) * wavelength_, divisor));
    };
    const Int3Offset step(stepOf(beam_.X), stepOf(beam_.Y), stepOf(beam_.Z));
    // The quotient first: it refuses a wavelength of 0 before the
    // remainder is taken.
    int64_t waves = Divide<int64_t>(length, wavelength_);
    if (length % wavelength_ != 0) ++waves;
    // The cap cuts the beam short; it doesn't widen the steps.
    const int64_t segments = std::min<int64_t>(static_cast<int64_t>(segmentsPerWave_) * waves, MaxSegments);
    const float width = PixelLength(view, width_.Length);
    const int32_t angleStep = Divide<int32_t>(1024, segmentsPerWave_);
    TurnAngle angle(0);
    Int3Position position = source_;
    Float3Vector previous = view.ScreenPositionWithDepth(source_);
    for (int64_t k = 0; k < segments; ++k) {
        const auto z = static_cast<int32_t>(static_cast<int64_t>(amplitude_) * angle.Sin() / 1024);
        // The lift goes into the drawn point only, so position stays on the straight line.
        const Float3Vector current = view.ScreenPositionWithDepth(position + Int3Offset(0, 0, z));
        world.DrawLine(previous, current, width, colour_);
        position = position + step;
        previous = current;
        angle = TurnAngle(angle.Angle() + angleStep);
    }
}

} // namespace Veltor::Yarv2
