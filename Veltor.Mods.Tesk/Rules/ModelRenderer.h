#pragma once

// The world's voxel model renderer. Render works out a placement's
// matrices (camera, terrain, part rotation and offset, each section's frame
// transform, the scale), reserves a colour and a shadow sprite that hold
// what the matrices project, and queues the job; the queued jobs run, in
// queue order, when the renderer flushes (on the first draw of a prepared
// placement, and at the end of every frame). The sprites of a frame live on
// sheets of their own, started afresh with each frame.

#include "Veltor.Game/Graphics/PaletteReference.h"
#include "Veltor.Game/Graphics/SpriteFrame.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Mods.Tesk/Rules/ModelMatrix.h"
#include "Veltor.Mods.Tesk/Rules/ModelRenderJob.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Veltor {
class SheetBuilder;
class WorldDrawView;
} // namespace Veltor

namespace Veltor::Tesk {

class ModelRendererConfig;
class VoxelModel;

// One part as the renderer takes it: every getter already asked.
struct ModelRenderInput {
    std::shared_ptr<const VoxelModel> Model;
    Int3Offset Offset;
    IntRotation Rotation;
    uint32_t Frame = 0;
    bool Visible = true;
    bool CastsShadow = false;
};

// What a prepared placement draws: the two sprites and where their top left
// corners lie from the placement's screen position, in world pixels.
struct ModelRenderProxy {
    std::optional<SpriteFrame> Sprite;
    Float3Vector SpriteOffset;
    std::optional<SpriteFrame> ShadowSprite;
    Float3Vector ShadowOffset;
};

class ModelRenderer : public Object, public FrameHook {
public:
    static constexpr Float3Vector ShadowAmbientColour{0.0f, 0.0f, 0.0f};
    static constexpr Float3Vector ShadowDiffuseColour{0.0f, 0.0f, 0.0f};

    explicit ModelRenderer(const ModelRendererConfig& config);
    ~ModelRenderer() override;

    std::shared_ptr<const ModelRenderProxy>
    Render(const WorldDrawView& view, std::span<const ModelRenderInput> parts, const IntRotation& camera,
           const IntRotation& terrainOrientation, const IntRotation& lightSource, Float3Vector ambientColour,
           Float3Vector diffuseColour, float scale, std::optional<PaletteReference> palette,
           std::optional<PaletteReference> normalsPalette, std::optional<PaletteReference> shadowPalette);

    // The light direction, unit length, in the frame that the inverse of
    // the transform leads into (zero when it has no inverse).
    ModelVector TransformLightVectors(const ModelMatrix& transform) const;

    // Runs every queued job, in queue order, and empties the queue; without
    // a runner the jobs are let go.
    void Flush();
    const std::vector<ModelRenderJob>& QueuedJobs() const noexcept { return jobs_; }
    void SetJobRunner(std::shared_ptr<ModelRenderJobRunner> runner) { runner_ = std::move(runner); }
    SheetBuilder& SpriteSheets() const { return *sprites_; }

    void FrameStarted() override;
    void FrameEnded() override { Flush(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ModelRendererConfig* config_;
    std::unique_ptr<SheetBuilder> sprites_;
    bool spritesUsed_ = false;
    std::vector<ModelRenderJob> jobs_;
    std::shared_ptr<ModelRenderJobRunner> runner_;
    ModelVector lightDirection_{0, 0, -1, 0};
};

} // namespace Veltor::Tesk
