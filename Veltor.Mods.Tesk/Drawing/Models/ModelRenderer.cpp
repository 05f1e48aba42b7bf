/*
 * Reserves sheet space for voxel models, queues the jobs that fill it and runs them against a draw
 * target. Render measures the projected parts, reserves up to two sprites on one sheet and stores
 * a job; Flush later binds each job's sheet and runs it. The open sheet builder, the used flag and
 * the queue change together: a flush retires a used builder to drawnSprites_, and FrameStarted
 * disposes of the retired ones. Changing the target flushes first, because queued jobs point at
 * sheets of the old target.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Presentation/WorldPaletteBank.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelGlDrawTarget.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRendererConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCache.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModelLoader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltor::Tesk {

namespace ModelRendererDetail {

// Half the extent, on the two axes of a sprite, of the sections' boxes under
// their matrices: the model origin is the sprite's centre.
struct HalfExtent {
    // A negative value means nothing was added. Add stores absolute values, so even a section of
    // zero size leaves 0, which is not empty.
    float X = -1;
    float Y = -1;

    bool Empty() const noexcept { return X < 0; }
    // Each bit of corner picks the far or near end of one axis: corner 5 (binary 101) is (Size[0],
    // 0, Size[2]). The absolute value keeps the extent symmetric about the origin, so corners from
    // -3 to 10 give 10 and a sprite 20 wide.
    void Add(const ModelMatrix& transform, const VoxelSection& section) {
        for (int corner = 0; corner < 8; ++corner) {
            const ModelVector point{static_cast<float>((corner & 1) != 0 ? section.Size[0] : 0),
                                    static_cast<float>((corner & 2) != 0 ? section.Size[1] : 0),
                                    static_cast<float>((corner & 4) != 0 ? section.Size[2] : 0), 1};
            const ModelVector p = MatrixTransformVector(transform, point);
            X = std::max(X, std::abs(p[0]));
            Y = std::max(Y, std::abs(p[1]));
        }
    }
};

// A sprite twice the half extent, and the placement that puts the origin at
// its centre, y counted up from the sheet's bottom edge; the corner is the
// drawn sprite's top left from the origin. A sprite takes at
// most half a sheet's width, so that a placement's two sprites always fit
// on one fresh sheet.
std::optional<SpriteFrame> Reserve(SheetBuilder& sheets, const HalfExtent& extent, float scale, ModelMatrix& placement,
                                   Float3Vector& corner) {
    if (extent.Empty()) return std::nullopt;
    const Int2Pair sheetSize = sheets.Current()->Size();
    // Two sprites and three margins must fit across the sheet: width 512 with margin 1 gives (512
    // - 3) / 2 = 254. The same limit serves the height because NewSprites asks for square sheets.
    // The clamp below needs room to be at least 1, so a sheet must be at least 2 plus three
    // margins wide.
    const auto room = static_cast<float>((sheetSize.X - 3 * sheets.Margin()) / 2);
    // Rounding up before doubling gives an even size, which puts the centre on a pixel boundary,
    // unless a limit steps in. An extent of 7.3 at scale 2 becomes 14.6, then 15, then 30. A zero
    // extent still gets one pixel, and a model past the upper limit is held to it.
    const auto width = static_cast<int32_t>(std::clamp(2 * std::ceil(extent.X * scale), 1.0f, room));
    const auto height = static_cast<int32_t>(std::clamp(2 * std::ceil(extent.Y * scale), 1.0f, room));
    std::optional<SpriteFrame> sprite = sheets.Allocate(Int2Pair(width, height), 1.0f);
    const IntRect& r = sprite->Bounds();
    const float centreX = static_cast<float>(r.X) + static_cast<float>(r.Width) / 2;
    // The sprite's own sheet is asked for its height, since Allocate may have moved on to a new
    // one. On a sheet 512 high, a sprite at Y 10 with height 20 has its centre at 512 - 20 = 492.
    const float centreY =
        static_cast<float>(sprite->GetSheet()->Size().Y) - (static_cast<float>(r.Y) + static_cast<float>(r.Height) / 2);
    // The model is scaled, with y turned over, and then moved to the centre, so the translation is
    // not scaled. For a 30 by 20 sprite at scale 2 the corner comes out as (-7.5, -5).
    placement = MatrixMultiply(MatrixTranslation(centreX, centreY, 0), MatrixScale(scale, -scale, scale));
    // The sprite is drawn at 1 / scale of its size.
    corner = Float3Vector(-static_cast<float>(r.Width) / (2 * scale), -static_cast<float>(r.Height) / (2 * scale), 0);
    return sprite;
}

} // namespace ModelRendererDetail

std::shared_ptr<Sheet> ModelDrawTarget::CreateSheet(Int2Pair size) {
    return std::make_shared<Sheet>(Sheet::FullColourKind, size);
}

ModelRenderer::ModelRenderer(const ModelRendererConfig& config, SimulationWorld* world)
    : config_(&config), world_(world) {
    // Done in the body because NewSprites reads target_, which is declared after sprites_. The
    // config is kept by address and must outlive the renderer.
    sprites_ = NewSprites();
}

// Jobs still queued are dropped, not run. They go before the sheets because they hold sprites on
// them.
ModelRenderer::~ModelRenderer() {
    jobs_.clear();
    DisposeSprites();
}

std::unique_ptr<SheetBuilder> ModelRenderer::NewSprites() {
    const Int2Pair size(config_->SheetSize, config_->SheetSize);
    // The allocator gets its own share of the target, so a builder keeps making sheets from the
    // target it was created with, even after target_ is replaced.
    std::shared_ptr<ModelDrawTarget> target = target_;
    auto sprites = std::make_unique<SheetBuilder>(
        Sheet::FullColourKind,
        [target, size] {
            return target != nullptr ? target->CreateSheet(size) : std::make_shared<Sheet>(Sheet::FullColourKind, size);
        },
        1);
    // The sprites are drawn into, never written from memory.
    sprites->SetFullSheetHandler([](const std::shared_ptr<Sheet>&, Sheet&) {});
    return sprites;
}

// The open builder is left in place but disposed, so a caller that goes on using the renderer must
// assign a new one, as SetDrawTarget does.
void ModelRenderer::DisposeSprites() {
    for (const std::unique_ptr<SheetBuilder>& drawn : drawnSprites_) drawn->Dispose();
    drawnSprites_.clear();
    if (sprites_ != nullptr) sprites_->Dispose();
}

void ModelRenderer::SetDrawTarget(std::shared_ptr<ModelDrawTarget> target) {
    // The order matters: queued jobs still draw through the old target, the old sheets go next,
    // and NewSprites must run after target_ is set because it captures it.
    Flush();
    DisposeSprites();
    glTarget_ = nullptr;
    target_ = std::move(target);
    sprites_ = NewSprites();
    spritesUsed_ = false;
}

std::shared_ptr<const ModelRenderProxy>
ModelRenderer::Render(const WorldDrawView& view, ModelPartList parts, const IntRotation& camera,
                      const IntRotation& terrainOrientation, const IntRotation& lightSource, Float3Vector ambientColour,
                      Float3Vector diffuseColour, float scale, std::optional<PaletteReference> palette,
                      std::optional<PaletteReference> normalsPalette, std::optional<PaletteReference> shadowPalette) {
    using namespace ModelRendererDetail;
    // The job keeps plain pointers to the view and to this renderer, so both must live until the
    // flush.
    ModelRenderJob job;
    job.Parts = std::move(parts);
    job.WorldRenderer = &view;
    job.Renderer = this;
    job.CameraMatrix = MatrixFromRotation(camera.AsMatrix());
    // A matrix without an inverse, such as one that flattens an axis, falls back to the identity
    // instead of failing.
    job.InverseCameraMatrix = MatrixInvert(job.CameraMatrix).value_or(MatrixIdentity());
    job.ScaleMatrix = MatrixScale(scale, scale, scale);
    // The model as the light sees it, standing on the ground under it.
    const ModelMatrix light = MatrixFromRotation(lightSource.AsMatrix());
    job.ShadowMatrix = MatrixMultiply(MatrixInvert(light).value_or(MatrixIdentity()),
                                      MatrixFromRotation(terrainOrientation.AsMatrix()));
    job.InverseShadowMatrix = MatrixInvert(job.ShadowMatrix).value_or(MatrixIdentity());
    job.LightAmbientColour = ambientColour;
    job.LightDiffuseColour = diffuseColour;
    job.Palette = std::move(palette);
    job.NormalsPalette = std::move(normalsPalette);
    job.ShadowPalette = std::move(shadowPalette);

    // The sprites hold what the parts project to now, as the job's run
    // will work it out.
    HalfExtent colour, shadow;
    // With null parts, or none that has a model, both extents stay empty: no sprite is reserved,
    // yet a job is still queued.
    if (job.Parts != nullptr) {
        for (const ModelPart& part : *job.Parts) {
            const VoxelModel* model = part.Model().get();
            if (model == nullptr) continue;
            const Float3Vector v = view.ScreenVector(part.Offset());
            // The offset is in screen terms, so the camera is undone here and applied again in
            // seen, which lands the part at its screen offset. A fourth component of 0 keeps
            // translation out. The model scale does not stretch this offset, because the
            // translation is multiplied on outside the scale.
            const ModelVector t = MatrixTransformVector(job.InverseCameraMatrix, {v.X, v.Y, v.Z, 0});
            const ModelMatrix world =
                MatrixMultiply(MatrixTranslation(t[0], t[1], t[2]),
                               MatrixMultiply(job.ScaleMatrix, MatrixFromRotation(part.Rotation().AsMatrix())));
            const ModelMatrix seen = MatrixMultiply(job.CameraMatrix, world);
            const ModelMatrix lit = MatrixMultiply(job.ShadowMatrix, world);
            const uint32_t frame = part.Frame();
            for (int32_t s = 0; s < model->SectionCount(); ++s) {
                const ModelMatrix section = model->SectionTransform(s, frame);
                colour.Add(MatrixMultiply(seen, section), model->Section(s));
                // Parts that cast no shadow do not enlarge the shadow sprite; if none casts one,
                // it is not reserved at all.
                if (part.CastsShadow()) shadow.Add(MatrixMultiply(lit, section), model->Section(s));
            }
        }
    }

    auto proxy = std::make_shared<ModelRenderProxy>();
    proxy->Sprite = Reserve(*sprites_, colour, 1, job.ColourPlacement, proxy->SpriteOffset);
    // The shadow is reserved at scale 2 to match ShadowSpriteScale: a half extent of 7.3 takes 30
    // pixels on the sheet and is drawn 15 wide.
    proxy->ShadowSprite = Reserve(*sprites_, shadow, 2, job.ShadowPlacement, proxy->ShadowOffset);
    // The job draws on one sheet: when the shadow spilled onto a new sheet,
    // the colour sprite moves there too (and the shadow after it, should that
    // spill again onto a sheet that then holds both).
    for (int attempt = 0; attempt < 2 && proxy->Sprite && proxy->ShadowSprite &&
                          proxy->Sprite->GetSheet() != proxy->ShadowSprite->GetSheet();
         ++attempt) {
        // Say the colour sprite is on sheet A and the shadow on B. The first round reserves the
        // colour sprite again, usually on B, which ends the loop; if it lands on C, the second
        // round brings the shadow there. Each call also rewrites the placement and offset, so
        // these match the last reservation.
        if (attempt == 0)
            proxy->Sprite = Reserve(*sprites_, colour, 1, job.ColourPlacement, proxy->SpriteOffset);
        else
            proxy->ShadowSprite = Reserve(*sprites_, shadow, 2, job.ShadowPlacement, proxy->ShadowOffset);
    }
    spritesUsed_ = spritesUsed_ || proxy->Sprite.has_value() || proxy->ShadowSprite.has_value();
    job.ColourSprite = proxy->Sprite;
    job.ShadowSprite = proxy->ShadowSprite;
    // With no sprite the current sheet stands in, so that Flush still has a sheet to bind.
    job.TargetSheet = proxy->Sprite         ? proxy->Sprite->GetSheet()
                      : proxy->ShadowSprite ? proxy->ShadowSprite->GetSheet()
                                            : sprites_->Current();
    // The job is moved away, so every field must be set before this. The returned proxy already
    // has its final places on the sheet, but the pixels arrive only when the job runs.
    jobs_.push_back(std::move(job));
    return proxy;
}

ModelVector ModelRenderer::TransformLightVectors(const ModelMatrix& lightToSection) const {
    // A fourth component of 0 treats the axis as a direction, so the matrix's translation has no
    // effect. A result of (0, 0, 2) is returned as (0, 0, 1).
    const ModelVector v = MatrixTransformVector(lightToSection, {0, 0, 1, 0});
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0) return {0, 0, 0, 0};
    return {v[0] / length, v[1] / length, v[2] / length, 0};
}

void ModelRenderer::DrawWithShader(const ModelRenderData& data, const std::vector<ModelVertex>* vertices,
                                   const ModelMatrix& transform, const ModelVector& light, Float3Vector ambientColour,
                                   Float3Vector diffuseColour, float paletteRow, float normalsRow) {
    if (target_ != nullptr)
        target_->Draw(data, vertices, transform, light, ambientColour, diffuseColour, paletteRow, normalsRow);
}

void ModelRenderer::Flush() {
    // A job may queue again; those wait for the next flush.
    std::vector<ModelRenderJob> jobs = std::move(jobs_);
    // A moved-from vector is only promised to be valid, not empty, so it is cleared explicitly.
    // Emptying the queue before any job runs also means a failing job is not tried again.
    jobs_.clear();
    if (jobs.empty()) return;
    // Later sprites go on a fresh sheet, whatever the jobs do.
    if (spritesUsed_) {
        // The used builder is kept, not disposed, because proxies handed out earlier still draw
        // from its sheets. The swap comes before the jobs run, so a sprite reserved by a job lands
        // on the new builder.
        drawnSprites_.push_back(std::move(sprites_));
        sprites_ = NewSprites();
        spritesUsed_ = false;
    }
    // The local share keeps the target alive and ensures that Finish reaches the same target that
    // was bound, even if target_ changes while jobs run.
    const std::shared_ptr<ModelDrawTarget> target = target_;
    try {
        for (const ModelRenderJob& job : jobs) {
            if (target != nullptr) target->BindSheet(job.TargetSheet);
            job.Run();
        }
    } catch (...) {
        // Finish closes the draws on failure too, before the error is passed on.
        if (target != nullptr) target->Finish();
        throw;
    }
    if (target != nullptr) target->Finish();
}

void ModelRenderer::FrameStarted() {
    // Leftover jobs must run before the sheets they draw on are disposed of.
    Flush();
    for (const std::unique_ptr<SheetBuilder>& drawn : drawnSprites_) drawn->Dispose();
    drawnSprites_.clear();
    // A builder without sprites is kept, so frames that show no models do not make new sheets.
    if (!spritesUsed_) return;
    sprites_->Dispose();
    sprites_ = NewSprites();
    spritesUsed_ = false;
}

void ModelRenderer::BeforeWorldPass(WorldRenderer& presenter) {
    const WorldPaletteBank* palettes = presenter.Palettes();
    // The palette is refreshed before the flush so that this flush's draws use the current texture
    // and rows. If the bank has no texture, the target keeps what it had.
    if (glTarget_ != nullptr && palettes != nullptr)
        if (std::shared_ptr<TextureApi> texture = palettes->ColourTexture())
            glTarget_->SetPalette(std::move(texture), palettes->Rows());
    Flush();
}

void ModelRenderer::WorldShown(SimulationWorld&, WorldRenderer& presenter) {
    // A target already in place wins, whether it was set by hand or by an earlier call, so showing
    // another world does not replace it.
    if (target_ != nullptr) return;
    QuadBatchRenderer* batch = QuadBatchRenderer::Current();
    const WorldPaletteBank* palettes = presenter.Palettes();
    std::shared_ptr<TextureApi> texture = palettes != nullptr ? palettes->ColourTexture() : nullptr;
    // Nothing has changed at this point, so a later call can still set the target once a batch
    // renderer and a texture exist.
    if (batch == nullptr || texture == nullptr) return;
    auto target = std::make_shared<ModelGlDrawTarget>(batch->Context(), std::move(texture), palettes->Rows());
    // SetDrawTarget clears glTarget_, so that member may only be assigned afterwards. Both members
    // then share one object.
    SetDrawTarget(target);
    glTarget_ = std::move(target);
}

// Looked up on each call, not stored, so it follows the world's current entity. Null comes back
// without a world, a world entity or a cache on it.
ModelSequenceCache* ModelRenderer::ModelCache() const {
    SimEntity* worldEntity = world_ != nullptr ? world_->WorldEntity() : nullptr;
    return worldEntity != nullptr ? worldEntity->GetOrDefault<ModelSequenceCache>() : nullptr;
}

const std::vector<ModelVertex>* ModelRenderer::VertexSource() const {
    const ModelSequenceCache* cache = ModelCache();
    // Points at the loader's own vector, not at a copy, so the pointer must not be kept beyond the
    // loader's life.
    return cache != nullptr ? &cache->Loader().Vertices() : nullptr;
}

const TypeInfo& ModelRenderer::StaticType() {
    // The static reference makes the description happen once, on the first call; later calls
    // return the same one. A hook interface added to the class needs its own entry here.
    static const TypeInfo& info = TypeInfo::Describe<ModelRenderer>("ModelRenderer")
                                      .Interface<FrameHook>()
                                      .Interface<BeforeWorldPassHook>()
                                      .Interface<WorldShownListener>();
    return info;
}

} // namespace Veltor::Tesk
