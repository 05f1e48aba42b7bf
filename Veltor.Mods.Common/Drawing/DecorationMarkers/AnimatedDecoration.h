#pragma once

// Shows its configuration's sequence in a loop, centred on the decoration
// point, in the configured palette (or the owner's player palette). The
// animation advances with every world tick, disabled or not, and stands
// still while the world is paused; the decoration base decides whether and
// where it is drawn. Drawing state only.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/AnimatedDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"

#include <memory>
#include <optional>
#include <string>

namespace Veltor::Common {

class AnimatedDecoration : public DecorationComponent, public TickingComponent {
public:
    // InvalidOperationError when the entity's world shows no sprite
    // sequences. The entity and the configuration must outlive it.
    AnimatedDecoration(const SimEntity& entity, const AnimatedDecorationConfig& config);

    const AnimatedDecorationConfig& AnimatedConfig() const noexcept { return *config_; }
    const std::string& ImageName() const noexcept { return imageName_; }
    SpriteAnimation& Animation() const noexcept { return *animation_; }

    // Palette, followed by the owner's internal name for a player palette.
    virtual std::string PaletteNameFor(const SimEntity& entity) const;
    // None when the renderer has no palette of that name.
    std::optional<PaletteReference> PaletteFor(const SimEntity& entity, WorldRenderer& renderer) const;

    // One screen sprite of the current frame centred on the point; nothing
    // before a sequence plays.
    Generator<RenderablePtr> RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) override;
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // For decorations that play the image their own way.
    void ReplaceAnimation(std::unique_ptr<SpriteAnimation> animation) noexcept { animation_ = std::move(animation); }

private:
    const AnimatedDecorationConfig* config_;
    std::string imageName_;
    std::unique_ptr<SpriteAnimation> animation_;
};

} // namespace Veltor::Common
