/*
 * Draws the parts of one queued placement, section by section, with matrices that were filled in
 * beforehand. For each part Run builds one colour and one shadow transform and a light base, then
 * completes them with each section's own transform. It does not bind TargetSheet itself, so that
 * must be done before the call.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderJob.h"

#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

float ModelRenderJob::PaletteRow(const std::optional<PaletteReference>& palette) noexcept {
    return palette ? static_cast<float>(palette->Index()) : 0.0f;
}

void ModelRenderJob::Run() const {
    if (Renderer == nullptr || WorldRenderer == nullptr)
        throw NullReferenceError("A voxel model draw needs its model renderer and its view.");
    // No part list means nothing to draw, but a missing renderer or view has already thrown by
    // now.
    if (Parts == nullptr) return;
    const float paletteRow = PaletteRow(Palette), normalsRow = PaletteRow(NormalsPalette),
                shadowRow = PaletteRow(ShadowPalette);
    const std::vector<ModelVertex>* vertices = Renderer->VertexSource();
    for (const ModelPart& part : *Parts) {
        const Float3Vector v = WorldRenderer->ScreenVector(part.Offset());
        // Takes the screen offset back through the camera, because CameraMatrix is applied to the
        // translation again below. The w of 0 keeps any translation in the inverse out of it.
        const ModelVector t = MatrixTransformVector(InverseCameraMatrix, {v.X, v.Y, v.Z, 0});
        const ModelMatrix translation = MatrixTranslation(t[0], t[1], t[2]);
        const ModelMatrix rotation = MatrixFromRotation(part.Rotation().AsMatrix());
        // Read from the right: rotate, scale, then move, so the offset is not scaled. With scale 2
        // and a move of 5, x = 1 unrotated lands at 7.
        const ModelMatrix world = MatrixMultiply(translation, MatrixMultiply(ScaleMatrix, rotation));
        const ModelMatrix colourTransform = MatrixMultiply(ColourPlacement, MatrixMultiply(CameraMatrix, world));
        const ModelMatrix shadowTransform = MatrixMultiply(ShadowPlacement, MatrixMultiply(ShadowMatrix, world));
        // A rotation always has an inverse.
        const ModelMatrix lightBase =
            MatrixMultiply(MatrixInvert(rotation).value_or(MatrixIdentity()), InverseShadowMatrix);
        const uint32_t frame = part.Frame();
        const VoxelModel* model = part.Model().get();
        // Checked after the getters, so they are asked even for a part without a model.
        if (model == nullptr) continue;
        for (int32_t i = 0; i < model->SectionCount(); ++i) {
            const ModelRenderData& data = model->RenderData(i);
            const ModelMatrix section = model->SectionTransform(i, frame);
            // Inverted before either draw, so a section that fails leaves neither its colour nor
            // its shadow behind.
            const std::optional<ModelMatrix> inverse = MatrixInvert(section);
            if (!inverse)
                throw InvalidDataError(
                    fmt::format("The transform of voxel model section {} has no inverse; cannot draw it.", i));
            // Undoes the section's transform after the part's rotation, which brings the light
            // into the section's own space. The same light serves both draws.
            const ModelVector light = Renderer->TransformLightVectors(MatrixMultiply(*inverse, lightBase));
            Renderer->DrawWithShader(data, vertices, MatrixMultiply(colourTransform, section), light,
                                     LightAmbientColour, LightDiffuseColour, paletteRow, normalsRow);
            // Same vertices again, with the shadow placement, the shadow palette row and the
            // renderer's fixed shadow colours in place of the job's light colours.
            if (part.CastsShadow())
                Renderer->DrawWithShader(data, vertices, MatrixMultiply(shadowTransform, section), light,
                                         ModelRenderer::ShadowAmbientColour, ModelRenderer::ShadowDiffuseColour,
                                         shadowRow, normalsRow);
        }
    }
}

} // namespace Veltor::Tesk
