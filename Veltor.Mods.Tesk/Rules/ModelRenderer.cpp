/*
 * Turns the voxel parts of a placement into queued render jobs and the sprites they are drawn
 * into. Render multiplies out the matrices, measures the boxes they project, reserves room for
 * them on the shared sheets and returns a proxy holding the same sprites as the queued job. Pixels
 * come later, when Flush hands the queue to the job runner. FrameStarted flushes before it
 * replaces the sheets, so a proxy's sprites are good only for the frame that made them.
 */
#include "Veltor.Mods.Tesk/Rules/ModelRenderer.h"

#include "Veltor.Game/Graphics/Sheet.h"
#include "Veltor.Game/Graphics/SheetBuilder.h"
#include "Veltor.Game/Graphics/WorldDrawView.h"
#include "Veltor.Mods.Tesk/Rules/ModelRendererConfig.h"
#include "Veltor.Mods.Tesk/Rules/VoxelModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltor::Tesk {

namespace ModelRendererDetail {

// The extent on the pixel plane of the sections' boxes under their matrices.
struct PixelBox {
    // Starts inverted, so the first point added sets all four bounds and an untouched box reads as
    // empty.
    float MinX = std::numeric_limits<float>::max();
    float MinY = std::numeric_limits<float>::max();
    float MaxX = std::numeric_limits<float>::lowest();
    float MaxY = std::numeric_limits<float>::lowest();

    bool Empty() const noexcept { return MinX > MaxX; }
    void Add(const ModelMatrix& transform, const VoxelSection& section) {
        // Bits 0, 1 and 2 of the number choose the far end in x, y and z: corner 5 is (Size[0], 0,
        // Size[2]).
        for (int corner = 0; corner < 8; ++corner) {
            const ModelVector point{static_cast<float>((corner & 1) != 0 ? section.Size[0] : 0),
                                    static_cast<float>((corner & 2) != 0 ? section.Size[1] : 0),
                                    static_cast<float>((corner & 4) != 0 ? section.Size[2] : 0), 1};
            const ModelVector p = MatrixDivideByW(MatrixTransformVector(transform, point));
            MinX = std::min(MinX, p[0]);
            MinY = std::min(MinY, p[1]);
            MaxX = std::max(MaxX, p[0]);
            MaxY = std::max(MaxY, p[1]);
        }
    }
};

// Points of the voxel frame slid along the light onto its ground plane.
ModelMatrix Flatten(const ModelVector& light) {
    ModelMatrix m = MatrixIdentity();
    if (light[2] != 0) {
        // The shift grows with height: for light (1, 0, -2) element 8 is 0.5, so a point at z 4
        // moves by 2 in x. Light with no z part never meets the plane, so the guard skips the
        // division and height is just dropped.
        m[8] = -light[0] / light[2];
        m[9] = -light[1] / light[2];
    }
    m[10] = 0;
    return m;
}

// A sprite of the box's size (clamped to what a sheet holds) and the corner
// it starts at.
std::optional<SpriteFrame> Reserve(SheetBuilder& sheets, const PixelBox& box, Float3Vector& corner) {
    if (box.Empty()) return std::nullopt;
    const float left = std::floor(box.MinX), top = std::floor(box.MinY);
    const int32_t room = sheets.Current()->Size().X - 2 * sheets.Margin();
    // Rounds outwards and adds a pixel: from 2.3 to 5.6 the left is 2 and the width 6 - 2 + 1 = 5.
    // The sheet's width less both margins bounds width and height alike.
    const auto width = static_cast<int32_t>(std::clamp(std::ceil(box.MaxX) - left + 1, 1.0f, float(room)));
    const auto height = static_cast<int32_t>(std::clamp(std::ceil(box.MaxY) - top + 1, 1.0f, float(room)));
    corner = Float3Vector(left, top, 0);
    return sheets.Allocate(Int2Pair(width, height), 1.0f);
}

} // namespace ModelRendererDetail

ModelRenderer::ModelRenderer(const ModelRendererConfig& config)
    : config_(&config), sprites_(SheetBuilder::CreateWithSize(Sheet::FullColourKind, config.SheetSize, 1)) {}

ModelRenderer::~ModelRenderer() {
    jobs_.clear();
    sprites_->Dispose();
}

std::shared_ptr<const ModelRenderProxy>
ModelRenderer::Render(const WorldDrawView& view, std::span<const ModelRenderInput> parts, const IntRotation& camera,
                      const IntRotation& terrainOrientation, const IntRotation& lightSource, Float3Vector ambientColour,
                      Float3Vector diffuseColour, float scale, std::optional<PaletteReference> palette,
                      std::optional<PaletteReference> normalsPalette, std::optional<PaletteReference> shadowPalette) {
    using namespace ModelRendererDetail;
    const ModelMatrix cameraMatrix =
        MatrixMultiply(MatrixScale(scale, scale, scale), MatrixFromRotation(camera.AsMatrix()));
    const ModelMatrix terrain = MatrixFromRotation(terrainOrientation.AsMatrix());
    // The light falls from the light source's direction down its own axis.
    lightDirection_ = MatrixTransformVector(MatrixFromRotation(lightSource.AsMatrix()), {0, 0, -1, 0});

    ModelRenderJob job;
    job.AmbientColour = ambientColour;
    job.DiffuseColour = diffuseColour;
    job.Palette = std::move(palette);
    job.NormalsPalette = std::move(normalsPalette);
    job.ShadowPalette = std::move(shadowPalette);
    PixelBox colourBox, shadowBox;
    for (const ModelRenderInput& part : parts) {
        if (!part.Visible || part.Model == nullptr) continue;
        const Float3Vector shift = view.ScreenVector(part.Offset);
        // The shift goes on after the scale, so scale sizes the model but not a part's offset on
        // screen.
        const ModelMatrix placed = MatrixMultiply(MatrixTranslation(shift.X, shift.Y, shift.Z), cameraMatrix);
        const ModelMatrix turned = MatrixMultiply(terrain, MatrixFromRotation(part.Rotation.AsMatrix()));
        for (int32_t s = 0; s < part.Model->SectionCount(); ++s) {
            ModelSectionDraw draw;
            draw.Model = part.Model;
            draw.Section = s;
            // Applied from right to left: the section's frame transform, the part's rotation, then
            // the terrain's orientation. Camera and scale stay out, since light and ground plane
            // are given in the frame before them.
            const ModelMatrix local = MatrixMultiply(turned, part.Model->SectionTransform(s, part.Frame));
            draw.Transform = MatrixMultiply(placed, local);
            draw.ShadowTransform = MatrixMultiply(placed, MatrixMultiply(Flatten(lightDirection_), local));
            draw.LightVector = TransformLightVectors(local);
            draw.CastsShadow = part.CastsShadow;
            colourBox.Add(draw.Transform, part.Model->Section(s));
            // Without a casting part this box stays empty and no shadow sprite is reserved.
            if (draw.CastsShadow) shadowBox.Add(draw.ShadowTransform, part.Model->Section(s));
            job.Draws.push_back(std::move(draw));
        }
    }

    auto proxy = std::make_shared<ModelRenderProxy>();
    proxy->Sprite = Reserve(*sprites_, colourBox, proxy->SpriteOffset);
    proxy->ShadowSprite = Reserve(*sprites_, shadowBox, proxy->ShadowOffset);
    spritesUsed_ = spritesUsed_ || proxy->Sprite.has_value() || proxy->ShadowSprite.has_value();
    // The draws land in the sprites with the corners at their origin.
    for (ModelSectionDraw& draw : job.Draws) {
        // A corner at (-3, 5) gives a move by (3, -5), which brings that corner to (0, 0).
        draw.Transform =
            MatrixMultiply(MatrixTranslation(-proxy->SpriteOffset.X, -proxy->SpriteOffset.Y, 0), draw.Transform);
        draw.ShadowTransform =
            MatrixMultiply(MatrixTranslation(-proxy->ShadowOffset.X, -proxy->ShadowOffset.Y, 0), draw.ShadowTransform);
    }
    job.ColourSprite = proxy->Sprite;
    job.ShadowSprite = proxy->ShadowSprite;
    // Queued even when nothing was visible, so a runner has to cope with a job that has no draws
    // and no sprites.
    jobs_.push_back(std::move(job));
    return proxy;
}

ModelVector ModelRenderer::TransformLightVectors(const ModelMatrix& transform) const {
    const std::optional<ModelMatrix> inverse = MatrixInvert(transform);
    if (!inverse) return {0, 0, 0, 0};
    // The light has w 0, so translation leaves it alone. Scale does not: a transform that doubles
    // sizes halves the vector, and the division by its length restores 1.
    ModelVector v = MatrixTransformVector(*inverse, lightDirection_);
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0) return {0, 0, 0, 0};
    return {v[0] / length, v[1] / length, v[2] / length, 0};
}

void ModelRenderer::Flush() {
    // A runner may queue again; those wait for the next flush.
    std::vector<ModelRenderJob> jobs = std::move(jobs_);
    // A moved-from vector has no guaranteed content; clearing it makes the queue surely empty
    // before a runner adds to it.
    jobs_.clear();
    if (runner_ == nullptr) return;
    for (const ModelRenderJob& job : jobs) runner_->Run(job);
}

void ModelRenderer::FrameStarted() {
    Flush();
    // Sheets from which Render reserved nothing are kept for the new frame.
    if (!spritesUsed_) return;
    sprites_->Dispose();
    sprites_ = SheetBuilder::CreateWithSize(Sheet::FullColourKind, config_->SheetSize, 1);
    spritesUsed_ = false;
}

const TypeInfo& ModelRenderer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ModelRenderer>("ModelRenderer").Interface<FrameHook>();
    return info;
}

} // namespace Veltor::Tesk
