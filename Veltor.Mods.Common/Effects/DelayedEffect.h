#pragma once

// Plays one sequence of an image once at a fixed point, drawn in screen
// space above fog and shroud at the view position of that point, and
// removes itself when the sequence has ended. It plays and is filed in the
// presenter's index from its construction on.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Mods.Common/Effects/IndexedEffect.h"

#include <string>

namespace Veltor {
class SequenceCache;
} // namespace Veltor

namespace Veltor::Common {

class DelayedEffect : public IndexedEffect, public ScreenEffect {
public:
    // The sequence cache must outlive the effect. NullReferenceError for a
    // world without a map.
    DelayedEffect(Int3Position position, SimulationWorld& world, const SequenceCache& sequences, std::string image,
                  std::string sequence, std::string palette);

    // Steps the animation and moves its index entry.
    void Tick(SimulationWorld& world) override;
    // The world layer shows nothing of it.
    RenderableList Renderables(const WorldDrawView&) const override { return {}; }
    // The current frame at the point's view position, never hidden.
    RenderableList ScreenRenderables(WorldRenderer& renderer) override;

    Int3Position Position() const noexcept { return position_; }
    const SpriteAnimation& Animation() const noexcept { return animation_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string palette_;
    SpriteAnimation animation_;
    Int3Position position_;
};

} // namespace Veltor::Common
