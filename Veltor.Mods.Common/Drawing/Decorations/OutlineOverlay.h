#pragma once

// The entity's primary screen outline (its ScreenRectDecoration), turned
// back into world points and drawn as a closed line of width 1 among the
// overlays, for every viewer the entity is not hidden from. Without a
// ScreenRectDecoration nothing is drawn.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Decorations/OutlineOverlayConfig.h"

namespace Veltor::Common {

class ScreenRectDecoration;

class OutlineOverlay final : public Object, public CreatedListener, public OverlayProvider {
public:
    // The configuration must outlive the component.
    explicit OutlineOverlay(const OutlineOverlayConfig& config) : config_(&config) {}

    void Created(SimEntity& entity) override;

    // Asked only for entities in view.
    bool Partitioned() const override { return true; }
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ScreenRectDecoration* outline_ = nullptr;
    const OutlineOverlayConfig* config_;
};

} // namespace Veltor::Common
