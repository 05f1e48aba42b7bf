#pragma once

// The render item of one voxel model placement in the world: every value
// the model renderer needs, fixed at construction. Copies change one value
// and keep the rest; alpha and tint are carried along but never reach the
// renderer. Preparing hands everything to the renderer (ModelRenderPassClosure).

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPart.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Tesk {

class ModelRenderer;

class ModelRenderable final : public Renderable, public TintableRenderable {
    struct Passkey {};

public:
    using Palette = std::optional<PaletteReference>;

    // Use Create or CreateWithDefaults: renderables live in shared pointers.
    ModelRenderable(Passkey, ModelRenderer* renderer, ModelPartList parts, Int3Position position, int32_t zOffset,
                    IntRotation cameraRotation, IntRotation lightSourceRotation, float scale, float alpha,
                    Float3Vector lightAmbientColour, Float3Vector lightDiffuseColour, Palette palette,
                    Palette normalsPalette, Palette shadowPalette, Float3Vector tint, int32_t tintFlags);

    static std::shared_ptr<const ModelRenderable>
    Create(ModelRenderer* renderer, ModelPartList parts, Int3Position position, int32_t zOffset,
           IntRotation cameraRotation, IntRotation lightSourceRotation, float scale, float alpha,
           Float3Vector lightAmbientColour, Float3Vector lightDiffuseColour, Palette palette, Palette normalsPalette,
           Palette shadowPalette, Float3Vector tint, int32_t tintFlags);
    // Alpha 1, the default tint (one in every channel), no tint flags.
    static std::shared_ptr<const ModelRenderable>
    CreateWithDefaults(ModelRenderer* renderer, ModelPartList parts, Int3Position position, int32_t zOffset,
                       IntRotation cameraRotation, IntRotation lightSourceRotation, float scale,
                       Float3Vector lightAmbientColour, Float3Vector lightDiffuseColour, Palette palette,
                       Palette normalsPalette, Palette shadowPalette);

    ModelRenderer* Renderer() const noexcept { return renderer_; }
    const ModelPartList& Parts() const noexcept { return parts_; }
    Float3Vector LightAmbientColour() const noexcept { return lightAmbientColour_; }
    Float3Vector LightDiffuseColour() const noexcept { return lightDiffuseColour_; }
    const Palette& ColourPalette() const noexcept { return palette_; }
    const Palette& NormalsPalette() const noexcept { return normalsPalette_; }
    const Palette& ShadowPalette() const noexcept { return shadowPalette_; }
    IntRotation CameraRotation() const noexcept { return cameraRotation_; }
    IntRotation LightSourceRotation() const noexcept { return lightSourceRotation_; }
    float Scale() const noexcept { return scale_; }

    Int3Position Position() const override { return position_; }
    int32_t ZOffset() const override { return zOffset_; }
    bool Marked() const override { return false; }
    float Alpha() const override { return alpha_; }
    Float3Vector Tint() const override { return tint_; }
    int32_t TintFlags() const override { return tintFlags_; }

    // WithPalette replaces the colour palette only.
    RenderablePtr WithPalette(std::optional<PaletteReference> palette) const override;
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    RenderablePtr WithAlpha(float alpha) const override;
    RenderablePtr WithTint(Float3Vector tint, int32_t tintFlags) const override;
    RenderablePtr AsMarked() const override { return Self(); }
    // NullReferenceError without a renderer.
    PreparedRenderablePtr PrepareRender(const WorldDrawView& view) const override;

    // Every field; palettes by name and row, parts by their snapshot.
    friend bool operator==(const ModelRenderable& a, const ModelRenderable& b) noexcept;

private:
    ModelRenderer* renderer_;
    ModelPartList parts_;
    Float3Vector lightAmbientColour_;
    Float3Vector lightDiffuseColour_;
    Palette normalsPalette_;
    Palette shadowPalette_;
    Palette palette_;
    IntRotation cameraRotation_;
    IntRotation lightSourceRotation_;
    float scale_;
    Int3Position position_;
    int32_t zOffset_;
    float alpha_;
    Float3Vector tint_;
    int32_t tintFlags_;
};

} // namespace Veltor::Tesk
