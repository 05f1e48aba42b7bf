#pragma once

// Writes its configuration's text centred on the decoration point. The
// colour is fixed when the decoration is made and follows a change of
// owner at once when it is the owner's.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerFont.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/TextDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"

namespace Veltor::Common {

class TextDecoration final : public DecorationComponent, public OwnerChangedListener {
public:
    // font null: the renderer's font of the configured name (see
    // MarkerFont). The entity, the configuration and a given font must
    // outlive the decoration.
    TextDecoration(const SimEntity& entity, const TextDecorationConfig& config, const TextFace* font = nullptr);

    const TextDecorationConfig& TextConfig() const noexcept { return *config_; }
    const TextFace* FontObject() const noexcept { return font_.Face(); }
    ArgbColor CurrentColour() const noexcept { return colour_; }

    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    // Nothing without a text or a font, and none of what the base leaves
    // out.
    Generator<RenderablePtr> RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TextDecorationConfig* config_;
    MarkerFont font_;
    ArgbColor colour_;
};

} // namespace Veltor::Common
