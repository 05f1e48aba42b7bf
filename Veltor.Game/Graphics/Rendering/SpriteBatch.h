#pragma once

// Collects sprite quads (four SpriteVertex values each) over up to eight
// sheets and draws them with one indexed draw when flushed. Every draw first
// makes this the renderer's current batch, which flushes the other one, so
// submission order is draw order. A batch also flushes itself when a quad
// needs another blend mode, does not fit, or needs a ninth texture slot.
// Game thread only.

#include "Veltor.Game/Graphics/Rendering/FlushableBatch.h"
#include "Veltor.Game/Graphics/Shaders/SpriteVertex.h"
#include "Veltor.Game/Platform/VertexArray.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {

class IndexBufferApi;
class PaletteBank;
class PaletteReference;
class QuadBatchRenderer;
class ShaderApi;
class Sheet;
class SpriteFrame;
class VertexBufferApi;

class SpriteBatch final : public FlushableBatch {
public:
    static constexpr int32_t TextureSlots = 8;

    // Shader parameter names; the sprite shader sources use the same.
    static constexpr std::string_view TexturePrefix = "Texture";
    static constexpr std::string_view PaletteTextureParameter = "Palette";
    static constexpr std::string_view PaletteParamsParameter = "PaletteParams";
    static constexpr std::string_view PaletteRowsParameter = "PaletteRows";
    static constexpr std::string_view DepthScaleParameter = "DepthTextureScale";
    static constexpr std::string_view ScrollParameter = "Scroll";
    static constexpr std::string_view ProjectionScaleParameter = "p1";
    static constexpr std::string_view ProjectionOffsetParameter = "p2";
    static constexpr std::string_view BlitParameter = "EnableBlit";
    static constexpr std::string_view ModeSwitchParameter = "EnableMode";
    static constexpr std::string_view ModeValuesParameter = "ModeValues";

    // NullReferenceError for a null shader. The one-sheet shader, when
    // given, is the same program reading Texture0 alone
    // (SpriteShaderBindings): it draws every flush whose quads use no slot
    // but 0, and receives every parameter the shader does. The stretch
    // shader, when given, draws DrawStretch and receives the view and the
    // blit flag alone, the only parameters it reads.
    SpriteBatch(QuadBatchRenderer& renderer, std::unique_ptr<ShaderApi> shader,
                std::unique_ptr<ShaderApi> oneSheetShader = nullptr,
                std::unique_ptr<ShaderApi> stretchShader = nullptr);
    ~SpriteBatch() override;
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Quad at position + scale * sprite offset, of size scale * sprite size.
    void DrawSprite(const SpriteFrame& sprite, int32_t paletteIndex, Float3Vector position, Float3Vector scale,
                    float rotation);
    void DrawSpriteUniform(const SpriteFrame& sprite, int32_t paletteIndex, Float3Vector position, float scale,
                           float rotation);
    void DrawSpriteWithPalette(const SpriteFrame& sprite, const PaletteReference* palette, Float3Vector position,
                               float scale, float rotation);
    void DrawSpriteTinted(const SpriteFrame& sprite, int32_t paletteIndex, Float3Vector position, float scale,
                          Float3Vector tint, float alpha, float rotation);
    void DrawSpriteTintedWithPalette(const SpriteFrame& sprite, const PaletteReference* palette, Float3Vector position,
                                     float scale, Float3Vector tint, float alpha, float rotation);
    // The sprite stretched over the corners a, b, c, d.
    void DrawSpriteQuad(const SpriteFrame& sprite, int32_t paletteIndex, Float3Vector a, Float3Vector b, Float3Vector c,
                        Float3Vector d, Float3Vector tint, float alpha);

    // A full-colour sprite at position + scale * its offset, scale * its
    // size, drawn at once through the stretch shader, replacing the pixels
    // it covers (no blending: the buffer stretches draw opaque pixels, or
    // over nothing that shows). The collected quads are drawn first.
    // InvalidOperationError without a stretch shader.
    void DrawStretch(const SpriteFrame& sprite, Float3Vector position, Float3Vector scale);

    // Four ready-made vertices that carry their own colour.
    void DrawQuadVertices(std::span<const SpriteVertex, 4> quad, uint8_t blendMode);
    // Draws a caller-owned buffer with its own sheets (null entries take no
    // slot), outside the collected quads; the caller flushes first.
    // ArgumentError before a ninth sheet would be bound.
    void DrawVertexBuffer(VertexBufferApi& vertexBuffer, IndexBufferApi& indexBuffer, int32_t firstIndex,
                          int32_t indexCount, std::span<const std::shared_ptr<Sheet>> sheets, uint8_t blendMode);

    void Flush() override;

    // The (primary, secondary) texture slots of a sprite, flushing first when
    // it needs another blend mode, does not fit or its sheets need a slot
    // beyond the eighth.
    std::pair<int32_t, int32_t> BindTextures(const SpriteFrame& sprite);
    // 0 without a palette; the palette's row for an indexed sprite; for a
    // full-colour sprite only when the row carries shader parameters.
    static int32_t PaletteIndexFor(const SpriteFrame& sprite, const PaletteReference* palette);

    void SetPalette(const PaletteBank& palette);
    // Maps size x downscale pass pixels, from origin on, onto a target of
    // size pixels; the downscale may differ per axis and need not be whole.
    void SetView(Int2Pair size, Float2Vector downscale, Int2Pair origin, float depthMargin);
    void SetBlitFlag(bool enabled);
    void SetModeParameters(bool enabled, float first, float second);

    // The collected vertices are the first VertexCount().
    std::span<SpriteVertex> Vertices() noexcept { return vertexSpan_; }
    int32_t VertexCount() const noexcept { return vertexCount_; }

    int32_t TextureCount() const noexcept { return textureCount_; }
    uint8_t BlendMode() const noexcept { return blendMode_; }
    ShaderApi& Shader() noexcept { return *shader_; }
    // Null without one.
    ShaderApi* OneSheetShader() noexcept { return oneSheetShader_.get(); }
    ShaderApi* StretchShader() noexcept { return stretchShader_.get(); }

    static const std::array<std::string, TextureSlots>& TextureParameterNames();

private:
    // The shader a draw of that many slots runs, given Texture0 when it
    // is the one-sheet shader.
    ShaderApi& DrawingShader(int32_t slots, const std::shared_ptr<Sheet>& first);
    template <class F>
    void ForEachShader(F&& set);

    QuadBatchRenderer& renderer_;
    std::unique_ptr<ShaderApi> shader_;
    std::unique_ptr<ShaderApi> oneSheetShader_;
    std::unique_ptr<ShaderApi> stretchShader_;
    VertexArray vertices_;
    // The same vertices, viewed once.
    std::span<SpriteVertex> vertexSpan_;
    std::array<std::shared_ptr<Sheet>, TextureSlots> textures_;
    uint8_t blendMode_ = 1;
    int32_t vertexCount_ = 0;
    int32_t textureCount_ = 0;
};

} // namespace Veltor
