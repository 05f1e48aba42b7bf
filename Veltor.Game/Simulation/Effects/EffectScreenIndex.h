#pragma once

// Where spatially indexed effects are kept by the bounds of the sprite they
// show, on the world's pixel plane: the world presenter's entity index. An
// effect reports itself there while a presenter shows its world; the
// presenter draws the effects whose bounds are in view.

#include "Veltor.Game/Primitives/Int3Position.h"

namespace Veltor {

class SpriteFrame;
class WorldEffect;

class EffectScreenIndex {
public:
    virtual ~EffectScreenIndex() = default;
    // A null sprite (or one without area) files nothing until an update
    // gives one that has an area.
    virtual void AddEffect(const WorldEffect& effect, Int3Position position, const SpriteFrame* sprite) = 0;
    virtual void UpdateEffect(const WorldEffect& effect, Int3Position position, const SpriteFrame* sprite) = 0;
    // Nothing for an effect that is not filed.
    virtual void RemoveEffect(const WorldEffect& effect) = 0;

protected:
    EffectScreenIndex() = default;
    EffectScreenIndex(const EffectScreenIndex&) = default;
    EffectScreenIndex& operator=(const EffectScreenIndex&) = default;
};

} // namespace Veltor
