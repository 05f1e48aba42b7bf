#pragma once

// An overlay of its own image, registered with the entity's sprite body,
// that follows the component's enabled state: on enabling it plays the
// opening sequence once and then loops the idle sequence; on disabling it
// plays the closing sequence (or the opening one backwards) and is hidden
// when that ends. It is hidden until the component is first enabled.
//
// The shadow loops from construction on and is drawn by this component on
// the ground below the entity, tinted, while the component is enabled and
// the entity is alive, in the world and not hidden from the viewer.

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OpeningOverlayConfig.h"

#include <array>
#include <memory>
#include <vector>

namespace Veltor {
class EntityInitContext;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class OpeningOverlay : public ConditionalComponentOf<OpeningOverlayConfig>, public TickingComponent {
public:
    // ArgumentError when the entity has no sprite body.
    OpeningOverlay(EntityInitContext& init, const OpeningOverlayConfig& config);
    ~OpeningOverlay() override;

    const OpeningOverlayConfig& Settings() const noexcept { return Config(); }
    // Null without a shadow image; Overlay is null without an image.
    SpriteAnimation* Shadow() const noexcept { return shadow_.get(); }
    const OffsetAnimation* Overlay() const noexcept { return overlay_.get(); }
    // Red, green, blue and alpha of the shadow colour, each over 255.
    const std::array<float, 4>& ShadowTint() const noexcept { return shadowTint_; }
    bool Closing() const noexcept { return closing_; }

    // The shadow's draw item, or nothing.
    std::vector<SpriteDrawItem> Render(const SimEntity& entity, WorldRenderer& renderer) const;
    std::vector<IntRect> ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const;
    // Ticks the shadow; the sprite body ticks the overlay.
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    bool ShadowShown(const SimEntity& entity) const;
    Int3Position GroundPosition(const SimEntity& entity) const;

    std::unique_ptr<SpriteAnimation> shadow_;
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> overlay_;
    std::array<float, 4> shadowTint_{};
    bool closing_ = false;
};

} // namespace Veltor::Common
