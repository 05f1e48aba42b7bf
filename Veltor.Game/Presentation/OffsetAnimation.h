#pragma once

// An animation with the callbacks that place it relative to an entity: an
// offset from the entity's centre, a depth offset at the placed point and a
// switch that hides it. A plain animation converts to one with none.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Veltor {

class SimEntity;
class SpriteAnimation;
class WorldRenderer;

class OffsetAnimation {
public:
    using OffsetSource = std::function<Int3Offset(Int3Position centre)>;
    using DisabledCheck = std::function<bool()>;
    using ZOffsetSource = std::function<int32_t(Int3Position placed)>;

    // The animation must outlive this.
    OffsetAnimation(SpriteAnimation& animation) : animation_(&animation) {} // NOLINT: a plain animation converts
    OffsetAnimation(SpriteAnimation& animation, OffsetSource offset, DisabledCheck disabled)
        : animation_(&animation), offset_(std::move(offset)), disabled_(std::move(disabled)) {}
    OffsetAnimation(SpriteAnimation& animation, OffsetSource offset, DisabledCheck disabled, ZOffsetSource zOffset)
        : animation_(&animation), offset_(std::move(offset)), disabled_(std::move(disabled)),
          zOffset_(std::move(zOffset)) {}
    OffsetAnimation(SpriteAnimation& animation, OffsetSource offset, DisabledCheck disabled, int32_t zOffset)
        : OffsetAnimation(animation, std::move(offset), std::move(disabled),
                          [zOffset](Int3Position) { return zOffset; }) {}

    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetSource& Offset() const noexcept { return offset_; }
    const DisabledCheck& Disabled() const noexcept { return disabled_; }
    const ZOffsetSource& ZOffset() const noexcept { return zOffset_; }
    // True without a disabled check, else its negation.
    bool IsVisible() const { return !disabled_ || !disabled_(); }

    // The animation's items at the entity's centre moved by the offset, with
    // the depth offset of the placed point.
    std::vector<SpriteDrawItem> Render(const SimEntity& entity, std::optional<PaletteReference> palette) const;
    IntRect ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const;

private:
    Int3Offset OffsetAt(Int3Position centre) const { return offset_ ? offset_(centre) : Int3Offset::Zero; }

    SpriteAnimation* animation_;
    OffsetSource offset_;
    DisabledCheck disabled_;
    ZOffsetSource zOffset_;
};

} // namespace Veltor
