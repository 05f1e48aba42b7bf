/*
 * Gives the default sprite lookup and the default bounds, which go through GetSprite so that a
 * sequence overriding it gets matching bounds.
 */
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"

namespace Veltor {

std::shared_ptr<const SpriteFrame> SpriteSequenceBase::GetSprite(int32_t frame, TurnAngle /*facing*/) const {
    return std::make_shared<const SpriteFrame>(SpriteForFrame(frame));
}

IntRect SpriteSequenceBase::Bounds(int32_t frame, TurnAngle facing) const {
    std::shared_ptr<const SpriteFrame> sprite = GetSprite(frame, facing);
    // An override of GetSprite may return null; the one above does not.
    if (sprite == nullptr) return IntRect::Empty;
    const Float3Vector& size = sprite->Size();
    const Float3Vector& offset = sprite->Offset();
    // The offset marks the centre: size 20 x 10 at offset (4, 0) gives left -6 and top -5.
    float left = offset.X - size.X / 2;
    float top = offset.Y - size.Y / 2;
    return IntRect(SaturatingCast<int32_t>(left), SaturatingCast<int32_t>(top), SaturatingCast<int32_t>(size.X),
                   SaturatingCast<int32_t>(size.Y));
}

} // namespace Veltor
