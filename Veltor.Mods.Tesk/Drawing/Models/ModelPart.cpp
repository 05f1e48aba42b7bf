/*
 * Hands out the numbers that tell parts apart, and works out the screen square of a part from its
 * model's section sizes and its current offset.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPart.h"

#include "Veltor.Game/Simulation/WorldProjection.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Veltor::Tesk {

namespace ModelPartDetail {

uint64_t NextIdentity() noexcept {
    // Counts from 1. The atomic add keeps the numbers distinct across threads; relaxed order is
    // enough, as no other data is published through the counter.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace ModelPartDetail

ModelPart::ModelPart(std::shared_ptr<const VoxelModel> model, OffsetGetter offset, RotationGetter rotation,
                     DisabledTest disabled, FrameGetter frame, bool castsShadow)
    : identity_(ModelPartDetail::NextIdentity()), model_(std::move(model)), offset_(std::move(offset)),
      rotation_(std::move(rotation)), disabled_(std::move(disabled)), frame_(std::move(frame)),
      castsShadow_(castsShadow) {}

IntRect ModelPart::ScreenBounds(Int3Position position, const WorldProjection& projection, float scale) const {
    if (model_ == nullptr) return IntRect::Empty;
    float diagonal = 0;
    for (int32_t s = 0; s < model_->SectionCount(); ++s) {
        const VoxelSection& section = model_->Section(s);
        const float x = static_cast<float>(section.Size[0]), y = static_cast<float>(section.Size[1]),
                    z = static_cast<float>(section.Size[2]);
        diagonal = std::max(diagonal, std::sqrt(x * x + y * y + z * z));
    }
    // Rounded up so that the square is not smaller than the diagonal; abs lets a negative scale
    // work. A 3 x 4 x 12 section has diagonal 13, which at scale 1.5 is 19.5 and gives 20: around
    // centre (100, 50) the square starts at (90, 40).
    const auto size = static_cast<int32_t>(std::ceil(diagonal * std::abs(scale)));
    const Int2Pair centre = projection.ScreenPixelPosition(position + Offset());
    return IntRect(centre.X - size / 2, centre.Y - size / 2, size, size);
}

} // namespace Veltor::Tesk
