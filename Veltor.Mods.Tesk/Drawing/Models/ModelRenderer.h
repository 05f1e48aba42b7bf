#pragma once

// The world's voxel model renderer. Render works out a placement's
// matrices (camera, scale, the light relative to the terrain, where the
// sprites sit on the sheet), reserves a colour and a shadow sprite that hold
// what the parts project to, and queues a ModelRenderJob; the queued jobs
// run, in queue order, when the renderer flushes: before the world pass
// (the prepared placements then draw the sprites in it), and at the end of
// every frame for anything queued later. Each job's draws go to the draw
// target with the job's sheet bound. The sprites of a frame live on sheets
// of their own (made by the draw target), started afresh with each frame,
// and the sprites queued after a flush go on a fresh sheet: a sheet is drawn
// on in one flush only.
//
// Shown in a running game (a batch renderer installed, a presenter whose
// palette bank has a texture), the renderer draws on the graphics context
// unless it was given a draw target before.
//
// Jobs hold the parts' snapshot and call their getters when they run: the
// flush comes in the same frame as the prepare step, before any entity can
// be disposed, so no job outlives the frame that queued it.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPart.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelMatrix.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderJob.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor {
class Sheet;
class SheetBuilder;
class SimulationWorld;
class WorldDrawView;
} // namespace Veltor

namespace Veltor::Tesk {

class ModelGlDrawTarget;
class ModelRendererConfig;
class ModelSequenceCache;

struct ModelRenderData;
struct ModelVertex;

// Where the draws of the flushed jobs go: a GL path, or a recording in tests.
class ModelDrawTarget {
public:
    virtual ~ModelDrawTarget() = default;
    // A sheet the sprites may go on; by default one of plain pixels.
    virtual std::shared_ptr<Sheet> CreateSheet(Int2Pair size);
    // The sheet the next draws land on.
    virtual void BindSheet(const std::shared_ptr<Sheet>& sheet) = 0;
    // The end of a flush's draws.
    virtual void Finish() {}
    virtual void Draw(const ModelRenderData& data, const std::vector<ModelVertex>* vertices,
                      const ModelMatrix& transform, const ModelVector& light, Float3Vector ambientColour,
                      Float3Vector diffuseColour, float paletteRow, float normalsRow) = 0;
};

// What a prepared placement draws: the two sprites and where their top left
// corners lie from the placement's screen position, in world pixels. The
// shadow sprite holds the shadow at twice its size and is drawn at half its
// size (ShadowSpriteScale); its offset is for the drawn size.
struct ModelRenderProxy {
    static constexpr float ShadowSpriteScale = 0.5f;
    std::optional<SpriteFrame> Sprite;
    Float3Vector SpriteOffset;
    std::optional<SpriteFrame> ShadowSprite;
    Float3Vector ShadowOffset;
};

class ModelRenderer : public Object, public FrameHook, public BeforeWorldPassHook, public WorldShownListener {
public:
    // The colours of every shadow draw.
    static constexpr Float3Vector ShadowAmbientColour{0.0f, 0.0f, 0.0f};
    static constexpr Float3Vector ShadowDiffuseColour{0.0f, 0.0f, 0.0f};

    // Without a world there is no model cache and no vertex source.
    explicit ModelRenderer(const ModelRendererConfig& config, SimulationWorld* world = nullptr);
    ~ModelRenderer() override;

    // The parts are drawn as they are: hidden parts are left out before.
    // Their getters are asked here for the sprites' sizes, and again when
    // the job runs.
    std::shared_ptr<const ModelRenderProxy>
    Render(const WorldDrawView& view, ModelPartList parts, const IntRotation& camera,
           const IntRotation& terrainOrientation, const IntRotation& lightSource, Float3Vector ambientColour,
           Float3Vector diffuseColour, float scale, std::optional<PaletteReference> palette,
           std::optional<PaletteReference> normalsPalette, std::optional<PaletteReference> shadowPalette);

    // The light of a section: the light's axis (z) taken from the light's
    // frame into the section's by the matrix, unit length (zero when the
    // matrix flattens it away).
    ModelVector TransformLightVectors(const ModelMatrix& lightToSection) const;
    // One shaded draw of a section's vertex range, handed to the draw target
    // (none: the draw is let go).
    void DrawWithShader(const ModelRenderData& data, const std::vector<ModelVertex>* vertices,
                        const ModelMatrix& transform, const ModelVector& light, Float3Vector ambientColour,
                        Float3Vector diffuseColour, float paletteRow, float normalsRow);

    // Runs every queued job, in queue order, and empties the queue, also
    // when a job fails (its error passes out, the later jobs are let go).
    void Flush();
    const std::vector<ModelRenderJob>& QueuedJobs() const noexcept { return jobs_; }
    // Flushes first; the sprites then go on the new target's sheets.
    void SetDrawTarget(std::shared_ptr<ModelDrawTarget> target);
    SheetBuilder& SpriteSheets() const { return *sprites_; }
    // The world's model cache, and the vertices its loader packed the
    // models' slices into; none without them.
    ModelSequenceCache* ModelCache() const;
    const std::vector<ModelVertex>* VertexSource() const;

    void FrameStarted() override;
    void FrameEnded() override { Flush(); }
    // Flushes, the palette rows of the graphics target first brought up to
    // the presenter's bank.
    void BeforeWorldPass(WorldRenderer& presenter) override;
    // Sets the graphics target when there is none yet and the game draws.
    void WorldShown(SimulationWorld& world, WorldRenderer& presenter) override;
    const std::shared_ptr<ModelDrawTarget>& DrawTarget() const noexcept { return target_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::unique_ptr<SheetBuilder> NewSprites();
    void DisposeSprites();

    const ModelRendererConfig* config_;
    SimulationWorld* world_;
    std::unique_ptr<SheetBuilder> sprites_;
    bool spritesUsed_ = false;
    // This frame's sheets that an earlier flush drew on.
    std::vector<std::unique_ptr<SheetBuilder>> drawnSprites_;
    std::vector<ModelRenderJob> jobs_;
    std::shared_ptr<ModelDrawTarget> target_;
    // The target when it is the graphics one made at WorldShown.
    std::shared_ptr<ModelGlDrawTarget> glTarget_;
};

} // namespace Veltor::Tesk
