/*
 * Turns one fixed set of parts, light, camera and palettes into render items on request. The
 * constructor works out both rotations once, and the world and interface paths then meet in
 * ItemAt, differing in the position and scale they pass. Nothing changes after construction, so
 * the calls need no order.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPreview.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderItem.h"

namespace Veltor::Tesk {

// With a lightPitch of 100 the light's middle angle is 256 - 100 = 156; with a cameraPitch of 356
// the camera's is 356 - 256 = 100.
ModelPreview::ModelPreview(ModelRenderer* renderer, ModelPartList parts, Int3Offset offset, int32_t zOffset,
                           TurnAngle lightPitch, TurnAngle lightYaw, Float3Vector lightAmbientColour, float scale,
                           Float3Vector lightDiffuseColour, TurnAngle cameraPitch, Palette palette,
                           Palette normalsPalette, Palette shadowPalette)
    : renderer_(renderer), parts_(std::move(parts)), lightAmbientColour_(lightAmbientColour),
      lightDiffuseColour_(lightDiffuseColour), palette_(std::move(palette)), normalsPalette_(std::move(normalsPalette)),
      shadowPalette_(std::move(shadowPalette)), scale_(scale),
      lightSourceRotation_(TurnAngle::Zero, TurnAngle(256) - lightPitch, lightYaw),
      cameraRotation_(TurnAngle::Zero, cameraPitch - TurnAngle(256), TurnAngle(256)), offset_(offset),
      zOffset_(zOffset) {}

// Takes the position with the offset already added, and the final scale in place of the stored
// one. The camera and light rotations have the same type, so swapping them would still compile.
std::shared_ptr<const ModelRenderable> ModelPreview::ItemAt(Int3Position position, float scale) const {
    return ModelRenderable::CreateWithDefaults(renderer_, parts_, position, zOffset_, cameraRotation_,
                                               lightSourceRotation_, scale, lightAmbientColour_, lightDiffuseColour_,
                                               palette_, normalsPalette_, shadowPalette_);
}

RenderableList ModelPreview::Render(WorldRenderer&, Int3Position position) const {
    return {ItemAt(position + offset_, scale_)};
}

std::shared_ptr<const ModelRenderItem> ModelPreview::RenderUI(WorldRenderer&, Int2Pair screenOrigin,
                                                              float scale) const {
    // The two scales multiply: a panel scale of 2 on a preview of scale 1.5 draws at 3.
    return ModelRenderItem::Create(ItemAt(Int3Position::Zero + offset_, scale * scale_), screenOrigin);
}

std::vector<IntRect> ModelPreview::ScreenBounds(WorldRenderer& renderer, Int3Position position) const {
    std::vector<IntRect> rects;
    if (parts_ == nullptr) return rects;
    // Disabled tests are not asked, so hidden parts get a rectangle too, and a part without a
    // model adds an empty one.
    for (const ModelPart& part : *parts_) rects.push_back(part.ScreenBounds(position, renderer, scale_));
    return rects;
}

} // namespace Veltor::Tesk
