#pragma once

// The voxel model renderer's draws on the graphics context. Every sheet the
// renderer's sprites go on is the colour texture of a frame buffer made
// here (CreateSheet). BindSheet binds the sheet's frame buffer, which clears
// it, and keeps it bound while the draws go to that sheet; Finish unbinds
// it. The renderer hands each sheet to one flush only, so a sheet is
// bound, and cleared, once. A draw samples the section's model sheet (its
// texture, or one made here from its pixels as they are at its first
// draw when it has none) and the
// palette texture. Whatever thread the context runs its GL on, the calls
// made here are all context calls: nothing else reaches that thread.
// Finish returns drawing to the window's drawable, so a flush belongs
// outside any other frame buffer's pass. Drawing thread only; the context
// must outlive the target.

#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class FrameBufferApi;
class GraphicsApi;
class ShaderApi;
class TextureApi;
class VertexBufferApi;
} // namespace Veltor

namespace Veltor::Tesk {

class ModelGlDrawTarget final : public ModelDrawTarget {
public:
    // The palette texture holds paletteRows rows of 256 colours.
    // NullReferenceError without a palette texture.
    ModelGlDrawTarget(GraphicsApi& graphics, std::shared_ptr<TextureApi> palette, int32_t paletteRows);
    ~ModelGlDrawTarget() override;
    ModelGlDrawTarget(const ModelGlDrawTarget&) = delete;
    ModelGlDrawTarget& operator=(const ModelGlDrawTarget&) = delete;

    std::shared_ptr<Sheet> CreateSheet(Int2Pair size) override;
    // ArgumentError for a sheet that CreateSheet did not make.
    void BindSheet(const std::shared_ptr<Sheet>& sheet) override;
    // Nothing to draw (no vertices, an empty range, a model sheet without
    // pixels) draws nothing; InvalidOperationError with no sheet bound.
    void Draw(const ModelRenderData& data, const std::vector<ModelVertex>* vertices, const ModelMatrix& transform,
              const ModelVector& light, Float3Vector ambientColour, Float3Vector diffuseColour, float paletteRow,
              float normalsRow) override;
    void Finish() override;

    void SetPalette(std::shared_ptr<TextureApi> palette, int32_t paletteRows);
    // The frame buffers and the textures made here; a second call does nothing.
    void Dispose();

private:
    struct Target {
        std::weak_ptr<Sheet> Owner;
        std::shared_ptr<TextureApi> Texture;
        std::unique_ptr<FrameBufferApi> Buffer;
    };
    struct Source {
        std::weak_ptr<Sheet> Owner;
        std::shared_ptr<TextureApi> Texture;
    };

    // Lets go of the frame buffers and textures whose sheets are gone.
    void Prune();
    std::shared_ptr<TextureApi> SourceTexture(const std::shared_ptr<Sheet>& sheet);
    void Upload(const std::vector<ModelVertex>& vertices);

    GraphicsApi* graphics_;
    std::shared_ptr<TextureApi> palette_;
    int32_t paletteRows_;
    std::unique_ptr<ShaderApi> shader_;
    std::unique_ptr<VertexBufferApi> vertexBuffer_;
    const std::vector<ModelVertex>* uploaded_ = nullptr;
    std::size_t uploadedCount_ = 0;
    std::vector<Target> targets_;
    std::vector<Source> sources_;
    FrameBufferApi* bound_ = nullptr;
    std::shared_ptr<Sheet> boundSheet_;
    bool disposed_ = false;
};

} // namespace Veltor::Tesk
