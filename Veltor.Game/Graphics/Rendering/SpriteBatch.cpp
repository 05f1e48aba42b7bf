/*
 * Collects quads in one vertex array and draws them together for as long as they share a blend
 * mode and their sheets fit the texture slots. The queuing methods make room first, flushing if
 * needed, and then write four vertices at vertexCount_; Flush binds the collected sheets, draws
 * and empties the batch. DrawStretch and DrawVertexBuffer draw at once instead of queuing. The
 * setters pass palette, view and mode values to the shaders without flushing, so they belong
 * before the quads that need them are queued.
 */
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"

#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"
#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrameWithSecondary.h"
#include "Veltor.Game/Platform/BlendKind.h"
#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Platform/ShaderApi.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace Veltor {

namespace {

constexpr int32_t IndexSize = static_cast<int32_t>(sizeof(uint32_t));

// An unknown sheet yields count, the next free slot, which may lie past the end when all slots are
// taken; BindTextures relies on both.
int32_t SlotOf(const std::array<std::shared_ptr<Sheet>, SpriteBatch::TextureSlots>& textures, int32_t count,
               const Sheet* sheet) {
    for (int32_t i = 0; i < count; ++i)
        if (textures[i].get() == sheet) return i;
    return count;
}

} // namespace

const std::array<std::string, SpriteBatch::TextureSlots>& SpriteBatch::TextureParameterNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::array<std::string, TextureSlots> names = [] {
        std::array<std::string, TextureSlots> n;
        for (int32_t i = 0; i < TextureSlots; ++i) n[i] = fmt::format("{}{}", TexturePrefix, i);
        return n;
    }();
    return names;
}

SpriteBatch::SpriteBatch(QuadBatchRenderer& renderer, std::unique_ptr<ShaderApi> shader,
                         std::unique_ptr<ShaderApi> oneSheetShader, std::unique_ptr<ShaderApi> stretchShader)
    : renderer_(renderer), shader_(std::move(shader)), oneSheetShader_(std::move(oneSheetShader)),
      stretchShader_(std::move(stretchShader)) {
    // Only this shader is required. Without the one-sheet shader this one draws everything that is
    // queued; without the stretch shader DrawStretch throws.
    if (shader_ == nullptr) throw NullReferenceError("A sprite batch needs a shader.");
    vertices_ = renderer_.Context().RentArray<SpriteVertex>(renderer_.BatchSize());
    vertexSpan_ = vertices_.As<SpriteVertex>();
}

// Defined where ShaderApi is a complete type, which destroying the unique_ptr members needs.
SpriteBatch::~SpriteBatch() = default;

void SpriteBatch::DrawSprite(const SpriteFrame& sprite, int32_t paletteIndex, Float3Vector position, Float3Vector scale,
                             float rotation) {
    // Must come before the vertices are written: it may flush, which sets vertexCount_ back to 0
    // and hands out new slots.
    std::pair<int32_t, int32_t> slots = BindTextures(sprite);
    // The offset is scaled along with the size, so the sprite grows around its position and not
    // around its corner.
    GraphicsUtil::WriteSpriteQuad(Vertices(), position + scale * sprite.Offset(), sprite, slots, paletteIndex,
                                  vertexCount_, scale * sprite.Size(), Float3Vector::One, 1.0f, rotation);
    vertexCount_ += 4;
}

void SpriteBatch::DrawSpriteUniform(const SpriteFrame& sprite, int32_t paletteIndex, Float3Vector position, float scale,
                                    float rotation) {
    DrawSpriteTinted(sprite, paletteIndex, position, scale, Float3Vector::One, 1.0f, rotation);
}

void SpriteBatch::DrawSpriteWithPalette(const SpriteFrame& sprite, const PaletteReference* palette,
                                        Float3Vector position, float scale, float rotation) {
    DrawSpriteUniform(sprite, PaletteIndexFor(sprite, palette), position, scale, rotation);
}

void SpriteBatch::DrawSpriteTinted(const SpriteFrame& sprite, int32_t paletteIndex, Float3Vector position, float scale,
                                   Float3Vector tint, float alpha, float rotation) {
    std::pair<int32_t, int32_t> slots = BindTextures(sprite);
    GraphicsUtil::WriteSpriteQuad(Vertices(), position + sprite.Offset() * scale, sprite, slots, paletteIndex,
                                  vertexCount_, sprite.Size() * scale, tint, alpha, rotation);
    vertexCount_ += 4;
}

void SpriteBatch::DrawSpriteTintedWithPalette(const SpriteFrame& sprite, const PaletteReference* palette,
                                              Float3Vector position, float scale, Float3Vector tint, float alpha,
                                              float rotation) {
    DrawSpriteTinted(sprite, PaletteIndexFor(sprite, palette), position, scale, tint, alpha, rotation);
}

void SpriteBatch::DrawSpriteQuad(const SpriteFrame& sprite, int32_t paletteIndex, Float3Vector a, Float3Vector b,
                                 Float3Vector c, Float3Vector d, Float3Vector tint, float alpha) {
    std::pair<int32_t, int32_t> slots = BindTextures(sprite);
    // The corners are taken as given, without adding the sprite's offset. Alpha comes before tint
    // here, the other way round from WriteSpriteQuad.
    GraphicsUtil::WriteSpriteQuadCorners(Vertices(), a, b, c, d, sprite, slots, paletteIndex, alpha, tint,
                                         vertexCount_);
    vertexCount_ += 4;
}

void SpriteBatch::DrawStretch(const SpriteFrame& sprite, Float3Vector position, Float3Vector scale) {
    if (stretchShader_ == nullptr) throw InvalidOperationError("This sprite batch has no stretch shader.");
    renderer_.SetCurrentBatch(this);
    // Queued quads go out first, which keeps the drawing order and frees the start of the vertex
    // array for this quad.
    Flush();
    GraphicsUtil::WriteSpriteQuad(Vertices(), position + scale * sprite.Offset(), sprite, {0, 0}, 0, 0,
                                  scale * sprite.Size(), Float3Vector::One, 1.0f, 0.0f);
    stretchShader_->SetTexture(TextureParameterNames()[0], sprite.GetSheet()->CommitData());
    renderer_.Context().SetBlendMode(BlendKind::None);
    stretchShader_->PrepareRender();
    // vertexCount_ stays 0, so a later Flush does not draw this quad again.
    renderer_.DrawQuadBatch(vertices_, *stretchShader_, 4);
}

void SpriteBatch::DrawQuadVertices(std::span<const SpriteVertex, 4> quad, uint8_t blendMode) {
    renderer_.SetCurrentBatch(this);
    // Flush draws with the stored blend mode, so it has to run before the new one is stored. If
    // the batch held 8 vertices, the third quad would find 8 + 4 > 8 and flush. No slot is taken,
    // so coloured quads can share a batch with sprites.
    if (blendMode != blendMode_ || vertexCount_ + 4 > renderer_.BatchSize()) Flush();
    blendMode_ = blendMode;
    std::span<SpriteVertex> vertices = Vertices();
    std::copy(quad.begin(), quad.end(), vertices.begin() + vertexCount_);
    vertexCount_ += 4;
}

template <class F>
void SpriteBatch::ForEachShader(F&& set) {
    set(*shader_);
    // The stretch shader is not covered; setters that concern it must set it separately.
    if (oneSheetShader_ != nullptr) set(*oneSheetShader_);
}

ShaderApi& SpriteBatch::DrawingShader(int32_t slots, const std::shared_ptr<Sheet>& first) {
    // The one-sheet shader serves draws with one sheet or none, such as a batch of coloured quads
    // alone. It is a separate shader, so its sheet has to be set here even though the caller has
    // set it on the main one.
    if (oneSheetShader_ == nullptr || slots > 1) return *shader_;
    if (slots == 1) oneSheetShader_->SetTexture(TextureParameterNames()[0], first->CommitData());
    return *oneSheetShader_;
}

void SpriteBatch::DrawVertexBuffer(VertexBufferApi& vertexBuffer, IndexBufferApi& indexBuffer, int32_t firstIndex,
                                   int32_t indexCount, std::span<const std::shared_ptr<Sheet>> sheets,
                                   uint8_t blendMode) {
    int32_t slot = 0;
    std::shared_ptr<Sheet> first;
    for (const std::shared_ptr<Sheet>& sheet : sheets) {
        // Tested before null entries are skipped, so once all slots are filled any further entry
        // throws, even a null one.
        if (slot >= TextureSlots)
            throw ArgumentError(fmt::format("At most {} sheets can be bound to one draw.", TextureSlots), "sheets");
        // Null sheets leave no gap: A, null, B puts A in slot 0 and B in slot 1.
        if (sheet == nullptr) continue;
        shader_->SetTexture(TextureParameterNames()[slot], sheet->CommitData());
        if (slot == 0) first = sheet;
        ++slot;
    }
    ShaderApi& shader = DrawingShader(slot, first);
    renderer_.Context().SetBlendMode(static_cast<BlendKind>(blendMode));
    shader.PrepareRender();
    // The offset is passed in bytes: first index 6 becomes 24.
    renderer_.DrawIndexed(vertexBuffer, indexBuffer, shader, indexCount, firstIndex * IndexSize);
    renderer_.Context().SetBlendMode(BlendKind::None);
}

void SpriteBatch::Flush() {
    if (vertexCount_ < 1) return;
    for (int32_t i = 0; i < textureCount_; ++i) {
        // BindTextures stores the sheet unchecked, so a missing one first shows up here.
        if (textures_[i] == nullptr) throw NullReferenceError("A sprite without a sheet was drawn.");
        shader_->SetTexture(TextureParameterNames()[i], textures_[i]->CommitData());
    }
    ShaderApi& shader = DrawingShader(textureCount_, textures_[0]);
    // Released only after DrawingShader has used slot 0, so the batch does not keep sheets alive
    // between draws.
    for (int32_t i = 0; i < textureCount_; ++i) textures_[i] = nullptr;
    renderer_.Context().SetBlendMode(static_cast<BlendKind>(blendMode_));
    shader.PrepareRender();
    renderer_.DrawQuadBatch(vertices_, shader, vertexCount_);
    renderer_.Context().SetBlendMode(BlendKind::None);
    vertexCount_ = 0;
    textureCount_ = 0;
}

std::pair<int32_t, int32_t> SpriteBatch::BindTextures(const SpriteFrame& sprite) {
    renderer_.SetCurrentBatch(this);
    // Runs before the new blend mode is stored, because the queued quads must be drawn with the
    // old one.
    if (sprite.BlendMode() != blendMode_ || vertexCount_ + 4 > renderer_.BatchSize()) Flush();
    blendMode_ = sprite.BlendMode();
    const Sheet* primary = sprite.GetSheet().get();
    const SpriteFrameWithSecondary* withSecondary = sprite.Secondary();
    const Sheet* secondary = withSecondary != nullptr ? withSecondary->SecondarySheet().get() : nullptr;
    int32_t p = SlotOf(textures_, textureCount_, primary);
    int32_t s = 0;
    if (withSecondary != nullptr) {
        int32_t found = SlotOf(textures_, textureCount_, secondary);
        // Both lookups give the same slot for different sheets only when neither is bound yet, so
        // the secondary moves one on: with two slots in use, p is 2 and s is 3. If both are the
        // same sheet, they share a slot.
        s = found == p && secondary != primary ? found + 1 : found;
    }
    // If only one slot is free and both sheets are new, s reaches TextureSlots. The flush empties
    // all slots, so numbering restarts at 0 and 1; slots found earlier no longer hold.
    if (std::max(p, s) >= TextureSlots) {
        Flush();
        p = 0;
        s = withSecondary != nullptr && secondary != primary ? 1 : 0;
    }
    // The primary is stored first, so that a new secondary then finds its slot equal to
    // textureCount_. A secondary sharing the primary's slot is now below the count and is not
    // added twice.
    if (p >= textureCount_) {
        textures_[p] = sprite.GetSheet();
        ++textureCount_;
    }
    if (withSecondary != nullptr && s >= textureCount_) {
        textures_[s] = withSecondary->SecondarySheet();
        ++textureCount_;
    }
    return {p, s};
}

int32_t SpriteBatch::PaletteIndexFor(const SpriteFrame& sprite, const PaletteReference* palette) {
    if (palette == nullptr) return 0;
    // Sprites on any other channel always take the palette's index; a full-colour one needs it
    // only for the row's shader parameters.
    if (sprite.Channel() != SpriteFrame::FullColourChannel) return palette->Index();
    return palette->HasParameters() ? palette->Index() : 0;
}

void SpriteBatch::SetPalette(const PaletteBank& palette) {
    ForEachShader([&](ShaderApi& shader) {
        shader.SetTexture(PaletteTextureParameter, palette.ColourTexture());
        shader.SetTexture(PaletteParamsParameter, palette.ParamTexture());
        shader.SetValue(PaletteRowsParameter, static_cast<float>(palette.Rows()));
    });
}

void SpriteBatch::SetView(Int2Pair size, Float2Vector downscale, Int2Pair origin, float depthMargin) {
    // A margin of 0 switches depth off: this scale and the third scroll and offset values all
    // become 0. With height 600, margin 200 and downscale 1 it is 2 / 800 = 0.0025.
    float depthScale = depthMargin == 0.0f ? 0.0f : 2.0f / ((static_cast<float>(size.Y) + depthMargin) * downscale.Y);
    auto setView = [&](ShaderApi& shader) {
        shader.SetVec(ScrollParameter, static_cast<float>(origin.X), static_cast<float>(origin.Y),
                      depthMargin != 0.0f ? static_cast<float>(origin.Y) : 0.0f);
        // Together with the offset of -1 this maps the view's size to the range -1 to 1: for width
        // 800 and downscale 1, 800 * 0.0025 - 1 = 1.
        shader.SetVec(ProjectionScaleParameter, 2.0f / (static_cast<float>(size.X) * downscale.X),
                      2.0f / (static_cast<float>(size.Y) * downscale.Y), -depthScale);
        shader.SetVec(ProjectionOffsetParameter, -1.0f, -1.0f, depthMargin != 0.0f ? 1.0f : 0.0f);
    };
    ForEachShader([&](ShaderApi& shader) {
        shader.SetValue(DepthScaleParameter, 128.0f * depthScale);
        setView(shader);
    });
    // Gets the same projection as the others, but no depth scale.
    if (stretchShader_ != nullptr) setView(*stretchShader_);
}

void SpriteBatch::SetBlitFlag(bool enabled) {
    ForEachShader([&](ShaderApi& shader) { shader.SetBool(BlitParameter, enabled); });
    // ForEachShader skips the stretch shader, so it would otherwise keep its former flag.
    if (stretchShader_ != nullptr) stretchShader_->SetBool(BlitParameter, enabled);
}

void SpriteBatch::SetModeParameters(bool enabled, float first, float second) {
    // Reaches the two batch shaders only; stretched sprites are not affected by the mode.
    ForEachShader([&](ShaderApi& shader) {
        shader.SetBool(ModeSwitchParameter, enabled);
        shader.SetVec(ModeValuesParameter, first, second);
    });
}

} // namespace Veltor
