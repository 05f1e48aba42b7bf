/*
 * Turns a beam's shared geometry and an age index into a polyline in pass pixels. The constructor
 * derives radius, alpha and start angle from the index; Points walks the beam with them and Draw
 * passes the result to the world drawer. Copies with another depth or position run the constructor
 * again with the same index, so they derive the same values while sharing the beam state and
 * settings.
 */
#include "Veltor.Mods.Common/DrawItems/HelixItem.h"

#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

#include <algorithm>

namespace Veltor::Common {
namespace {

// Cosine and sine are in 1024ths and the axes 1024 to a radius.
constexpr int32_t AxisUnitSquared = 1024 * 1024;

const HelixBeamState& Checked(const std::shared_ptr<const HelixBeamState>& beam) {
    if (beam == nullptr) throw NullReferenceError("A helix needs the state of its beam.");
    return *beam;
}

const HelixSettings& Checked(const std::shared_ptr<const HelixSettings>& settings) {
    if (settings == nullptr) throw NullReferenceError("A helix needs its settings.");
    return *settings;
}

} // namespace

// The shared pointers are declared before the derived fields, so they are filled when radius_ and
// alpha_ read them. With BaseRadius 64, RadiusGrowth 16, AlphaChange -20, a beam alpha of 255 and
// index 3, the radius is 112 and the alpha 195. The clamp keeps alpha within the one byte that
// Draw shifts into place.
HelixItem::HelixItem(Int3Position start, int32_t depthOffset, std::shared_ptr<const HelixBeamState> beam,
                     std::shared_ptr<const HelixSettings> settings, int32_t index)
    : beam_(std::move(beam)), settings_(std::move(settings)),
      radius_(Checked(settings_).BaseRadius + index * settings_->RadiusGrowth),
      alpha_(
          std::clamp(index * settings_->AlphaChange + static_cast<int32_t>(Checked(beam_).Colour.Argb >> 24), 0, 255)),
      index_(index), startAngle_(index * settings_->PhaseStep), start_(start), depthOffset_(depthOffset) {}

RenderablePtr HelixItem::WithZOffset(int32_t zOffset) const {
    return std::make_shared<HelixItem>(start_, zOffset, beam_, settings_, index_);
}

RenderablePtr HelixItem::OffsetBy(Int3Offset offset) const {
    return std::make_shared<HelixItem>(start_ + offset, depthOffset_, beam_, settings_, index_);
}

std::vector<Float3Vector> HelixItem::Points(const WorldDrawView& view) const {
    std::vector<Float3Vector> points;
    if (beam_->Step == Int3Offset::Zero) return points;
    const int32_t perCycle = settings_->PointsPerCycle;
    const int32_t count = beam_->Cycles * perCycle;
    if (count <= 0) return points;
    points.resize(static_cast<std::size_t>(count));
    Int3Position p = start_;
    TurnAngle angle = startAngle_;
    // The walk begins at the beam's start but fills the list from the back, so k reaches 0 at the
    // far end. With 3 cycles of 8 points, k from 23 to 16 uses the full radius, 15 to 8 half and 7
    // to 0 a quarter.
    for (int32_t k = count - 1; k >= 0; --k) {
        int32_t r = k < perCycle ? radius_ / 4 : k < 2 * perCycle ? radius_ / 2 : radius_;
        Int3Offset v =
            beam_->AxisA * (r * angle.Cos()) / AxisUnitSquared + beam_->AxisB * (r * angle.Sin()) / AxisUnitSquared;
        points[static_cast<std::size_t>(k)] = view.ScreenPositionWithDepth(p + v);
        p = p + beam_->Step;
        angle = angle + beam_->TurnStep;
    }
    return points;
}

void HelixItem::Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer&) const {
    // A negative point count has no spiral; a count of 0 an empty one.
    if (beam_->Step == Int3Offset::Zero || beam_->Cycles * settings_->PointsPerCycle < 0) return;
    std::vector<Float3Vector> points = Points(view);
    ArgbColor colour((static_cast<uint32_t>(alpha_) << 24) | (beam_->Colour.Argb & 0xFFFFFFu));
    world.DrawPolyline(points, PixelLength(view, settings_->Width), colour, false);
}

} // namespace Veltor::Common
