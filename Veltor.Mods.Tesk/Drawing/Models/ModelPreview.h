#pragma once

// A voxel model with a fixed offset, camera, light and palettes, for the
// map editor's picture of an entity that is not placed yet: it gives a
// model render item at a world position, one for the interface at a screen
// origin, and the screen rectangles of its parts.

#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Interfaces/Tools/PlacedPreviewItem.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPart.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderable.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Tesk {

class ModelRenderItem;
class ModelRenderer;

class ModelPreview final : public Common::PlacedPreviewItem {
public:
    using Palette = ModelRenderable::Palette;

    // The light source turns to (0, 256 - lightPitch, lightYaw), the camera
    // to (0, cameraPitch - 256, 256), quarter turns of 256.
    ModelPreview(ModelRenderer* renderer, ModelPartList parts, Int3Offset offset, int32_t zOffset, TurnAngle lightPitch,
                 TurnAngle lightYaw, Float3Vector lightAmbientColour, float scale, Float3Vector lightDiffuseColour,
                 TurnAngle cameraPitch, Palette palette, Palette normalsPalette, Palette shadowPalette);

    ModelRenderer* Renderer() const noexcept { return renderer_; }
    const ModelPartList& Parts() const noexcept { return parts_; }
    Int3Offset Offset() const noexcept { return offset_; }
    int32_t ZOffset() const noexcept { return zOffset_; }
    IntRotation LightSourceRotation() const noexcept { return lightSourceRotation_; }
    IntRotation CameraRotation() const noexcept { return cameraRotation_; }
    float Scale() const noexcept { return scale_; }
    const ModelPreview& Preview() const noexcept { return *this; }

    // One model render item at position + Offset; the renderer is not used.
    RenderableList Render(WorldRenderer& renderer, Int3Position position) const override;
    // One interface item at the world's zero point + Offset, drawn at the
    // screen origin with scale times Scale.
    std::shared_ptr<const ModelRenderItem> RenderUI(WorldRenderer& renderer, Int2Pair screenOrigin, float scale) const;
    // Each part's rectangle at the position, in part order.
    std::vector<IntRect> ScreenBounds(WorldRenderer& renderer, Int3Position position) const override;

private:
    std::shared_ptr<const ModelRenderable> ItemAt(Int3Position position, float scale) const;

    ModelRenderer* renderer_;
    ModelPartList parts_;
    Float3Vector lightAmbientColour_;
    Float3Vector lightDiffuseColour_;
    Palette palette_;
    Palette normalsPalette_;
    Palette shadowPalette_;
    float scale_;
    IntRotation lightSourceRotation_;
    IntRotation cameraRotation_;
    Int3Offset offset_;
    int32_t zOffset_;
};

} // namespace Veltor::Tesk
