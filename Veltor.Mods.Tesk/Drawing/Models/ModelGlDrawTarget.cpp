/*
 * Draws voxel model triangles onto off-screen sheets through the platform's graphics interface.
 * The order of calls is CreateSheet, BindSheet, any number of Draw calls, then Finish; binding
 * another sheet finishes the first by itself. Frame buffers and copied source textures are tied to
 * their sheets by weak references, and are released by a later Prune or by Dispose. One shader and
 * one vertex buffer serve all draws.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/ModelGlDrawTarget.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Platform/FrameBufferApi.h"
#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Platform/ShaderApi.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Platform/VertexBufferApi.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelShaderBindings.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModelLoader.h"

#include <algorithm>

namespace Veltor::Tesk {

ModelGlDrawTarget::ModelGlDrawTarget(GraphicsApi& graphics, std::shared_ptr<TextureApi> palette, int32_t paletteRows)
    : graphics_(&graphics), palette_(std::move(palette)), paletteRows_(paletteRows) {
    if (palette_ == nullptr) throw NullReferenceError("A voxel model draw target needs a palette texture.");
    shader_ = graphics.CreateShader(ModelShaderBindings());
}

ModelGlDrawTarget::~ModelGlDrawTarget() { Dispose(); }

void ModelGlDrawTarget::SetPalette(std::shared_ptr<TextureApi> palette, int32_t paletteRows) {
    if (palette == nullptr) throw NullReferenceError("A voxel model draw target needs a palette texture.");
    palette_ = std::move(palette);
    paletteRows_ = paletteRows;
}

std::shared_ptr<Sheet> ModelGlDrawTarget::CreateSheet(Int2Pair size) {
    if (disposed_) throw ObjectDisposedError("ModelGlDrawTarget");
    Prune();
    auto target = Target{};
    target.Buffer = graphics_->CreateFrameBuffer(size);
    target.Texture = target.Buffer->Texture();
    auto sheet = std::make_shared<Sheet>(Sheet::FullColourKind, target.Texture);
    // The target only watches the sheet: once its holders drop it, the next Prune disposes the
    // frame buffer.
    target.Owner = sheet;
    targets_.push_back(std::move(target));
    return sheet;
}

void ModelGlDrawTarget::BindSheet(const std::shared_ptr<Sheet>& sheet) {
    // The second test matters for a null sheet, which equals boundSheet_ while nothing is bound;
    // it must go on to the error below.
    if (sheet == boundSheet_ && bound_ != nullptr) return;
    const auto found = std::find_if(targets_.begin(), targets_.end(), [&](const Target& target) {
        // An expired owner locks to null, so without the null test a null sheet would match a dead
        // target.
        return sheet != nullptr && target.Owner.lock() == sheet;
    });
    if (found == targets_.end())
        throw ArgumentError("sheet", "A voxel model can only be drawn on a sheet of its draw target.");
    // Done only after the sheet is found, so a rejected sheet leaves the current binding as it
    // was.
    Finish();
    found->Buffer->Bind();
    bound_ = found->Buffer.get();
    boundSheet_ = sheet;
}

void ModelGlDrawTarget::Finish() {
    if (bound_ == nullptr) return;
    bound_->Unbind();
    bound_ = nullptr;
    boundSheet_ = nullptr;
}

void ModelGlDrawTarget::Draw(const ModelRenderData& data, const std::vector<ModelVertex>* vertices,
                             const ModelMatrix& transform, const ModelVector& light, Float3Vector ambientColour,
                             Float3Vector diffuseColour, float paletteRow, float normalsRow) {
    if (bound_ == nullptr) throw InvalidOperationError("A voxel model draw needs a bound sheet.");
    // A range outside the vector draws nothing. With 120 vertices, start 90 and count 30 end at
    // 120 and are drawn; start 100 ends at 130 and is skipped. The sum is taken in size_t, once
    // negative values are ruled out, so it does not overflow int32_t.
    if (vertices == nullptr || data.VertexCount <= 0 || data.RenderSheet == nullptr || data.VertexStart < 0 ||
        static_cast<std::size_t>(data.VertexStart) + static_cast<std::size_t>(data.VertexCount) > vertices->size())
        return;
    const std::shared_ptr<TextureApi> source = SourceTexture(data.RenderSheet);
    if (source == nullptr) return;
    Upload(*vertices);

    const Int2Pair sourceSize = data.RenderSheet->Size();
    const Int2Pair targetSize = boundSheet_->Size();
    shader_->SetTexture("Texture0", source);
    shader_->SetTexture("Palette", palette_);
    shader_->SetValue("PaletteRows", static_cast<float>(paletteRows_));
    shader_->SetValue("PaletteRow", paletteRow);
    shader_->SetValue("NormalsRow", normalsRow);
    shader_->SetVec("SourceSize", static_cast<float>(sourceSize.X), static_cast<float>(sourceSize.Y));
    shader_->SetVec("TargetSize", static_cast<float>(targetSize.X), static_cast<float>(targetSize.Y));
    shader_->SetMatrix("Transform", std::span<const float, 16>(transform));
    shader_->SetVec("Light", light[0], light[1], light[2]);
    shader_->SetVec("AmbientColour", ambientColour.X, ambientColour.Y, ambientColour.Z);
    shader_->SetVec("DiffuseColour", diffuseColour.X, diffuseColour.Y, diffuseColour.Z);
    shader_->PrepareRender();
    // The buffer is bound before the layout is applied, because the attributes refer to the buffer
    // bound at that moment.
    vertexBuffer_->Bind();
    shader_->ApplyAttributeLayout();
    graphics_->SetBlendMode(BlendKind::PremultipliedAlpha);
    graphics_->DrawPrimitives(PrimitiveKind::Triangles, data.VertexStart, data.VertexCount);
}

void ModelGlDrawTarget::Upload(const std::vector<ModelVertex>& vertices) {
    // The last upload is known by the vector's address and length, so several draws from one
    // vector share an upload; growing from 300 to 360 vertices sends all 360 again.
    if (uploaded_ == &vertices && uploadedCount_ == vertices.size()) return;
    const auto count = static_cast<int32_t>(vertices.size());
    // The buffer is replaced only when too short: one of length 360 is kept for 200 vertices, but
    // not for 400.
    if (vertexBuffer_ == nullptr || vertexBuffer_->Length() < count) {
        if (vertexBuffer_ != nullptr) vertexBuffer_->Dispose();
        vertexBuffer_ = graphics_->CreateVertexBuffer<ModelShaderBindings::Vertex>(std::max(count, 1));
    }
    VertexArray array = graphics_->RentArray<ModelShaderBindings::Vertex>(count);
    std::span<ModelShaderBindings::Vertex> out = array.As<ModelShaderBindings::Vertex>();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const ModelVertex& v = vertices[i];
        // The values are positional and must follow the member order of
        // ModelShaderBindings::Vertex; the channels go in as floats.
        out[i] = {v.X,
                  v.Y,
                  v.Z,
                  v.U,
                  v.V,
                  v.NormalU,
                  v.NormalV,
                  static_cast<float>(v.ColourChannel),
                  static_cast<float>(v.NormalChannel)};
    }
    vertexBuffer_->SetData(std::move(array), count);
    uploaded_ = &vertices;
    uploadedCount_ = vertices.size();
}

std::shared_ptr<TextureApi> ModelGlDrawTarget::SourceTexture(const std::shared_ptr<Sheet>& sheet) {
    if (sheet->HasTexture()) return sheet->CommitData();
    // With neither texture nor pixels there is nothing to sample, and the null makes Draw return
    // without drawing.
    if (!sheet->HasBuffer()) return nullptr;
    auto found = std::find_if(sources_.begin(), sources_.end(),
                              [&](const Source& source) { return source.Owner.lock() == sheet; });
    if (found != sources_.end()) return found->Texture;
    Prune();
    sources_.push_back({sheet, graphics_->CreateTexture()});
    // Prune and push_back can invalidate the earlier iterator, so it is set again to the new last
    // entry.
    found = sources_.end() - 1;
    // The sheet's pixels as they are now: a sheet the game draws from has
    // its own texture, kept up to date by its owner.
    const std::span<const uint8_t> pixels = sheet->Data();
    found->Texture->SetData(pixels, sheet->Size().X, sheet->Size().Y);
    return found->Texture;
}

void ModelGlDrawTarget::Prune() {
    std::erase_if(targets_, [](Target& target) {
        const std::shared_ptr<Sheet> owner = target.Owner.lock();
        // A target also goes when its texture was disposed elsewhere, even if the sheet is still
        // held.
        if (owner != nullptr && !target.Texture->IsDisposed()) return false;
        target.Buffer->Dispose();
        return true;
    });
    std::erase_if(sources_, [](Source& source) {
        if (!source.Owner.expired()) return false;
        source.Texture->Dispose();
        return true;
    });
}

void ModelGlDrawTarget::Dispose() {
    // The destructor calls this too, so a second call must do nothing.
    if (std::exchange(disposed_, true)) return;
    // Unbinds first, since bound_ points at one of the buffers disposed next.
    Finish();
    for (Target& target : targets_) target.Buffer->Dispose();
    for (Source& source : sources_) source.Texture->Dispose();
    targets_.clear();
    sources_.clear();
    if (vertexBuffer_ != nullptr) vertexBuffer_->Dispose();
    vertexBuffer_.reset();
    shader_.reset();
}

} // namespace Veltor::Tesk
