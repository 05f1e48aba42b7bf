/*
 * Stands in for the graphics device and platform by keeping what it is given instead of drawing
 * it. Buffers, shaders and frame buffers write themselves into the owning RecordingGraphics when
 * bound or prepared, and DrawElements combines that state into one recorded draw. A draw therefore
 * reflects the bindings at the moment of the call. Created objects belong to the caller, while raw
 * pointers kept here for frame buffers, shaders, index buffers, windows and fonts let a test
 * inspect them as long as the owner keeps them alive.
 */
#include "TestSupport/Graphics/RecordingGraphics.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cstring>

namespace Veltor::Testing {

void RecordingTexture::SetEmpty(int32_t width, int32_t height) {
    size = {width, height};
    // Four zero bytes a pixel. This does not count as an upload, unlike the two setters that take
    // data.
    bytes.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

void RecordingTexture::SetData(std::span<const uint8_t> pixels, int32_t width, int32_t height) {
    size = {width, height};
    // Copies exactly width * height * 4 bytes, so the span must hold at least that many; anything
    // after them is ignored.
    bytes.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(width) * height * 4);
    ++uploads;
}

void RecordingTexture::SetFloatData(std::span<const float> data, int32_t width, int32_t height) {
    size = {width, height};
    floats.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(width) * height * 4);
    ++uploads;
}

// start, offset and length count vertices, not bytes: start is the position in the source and
// offset the one in this buffer. A range past the end of either throws before anything is copied.
void RecordingVertexBuffer::SetData(const VertexArray& vertices, int32_t start, int32_t offset, int32_t length) {
    if (start < 0 || length < 0 || start + length > vertices.Length() || offset + length > length_)
        throw ArgumentOutOfRangeError("length");
    // Vertices of another size than SpriteVertex are kept as plain floats in floatContents. For
    // 12-byte vertices, 3 floats each, an offset of 2 and a length of 4 need room for 18 floats.
    // The vector grows when needed and never shrinks, so earlier contents outside the range stay.
    if (vertices.VertexSize() != static_cast<int32_t>(sizeof(SpriteVertex))) {
        const auto size = static_cast<std::size_t>(vertices.VertexSize());
        const std::size_t perVertex = size / sizeof(float);
        const auto end = static_cast<std::size_t>(offset + length) * perVertex;
        if (floatContents.size() < end) floatContents.resize(end);
        std::memcpy(floatContents.data() + static_cast<std::size_t>(offset) * perVertex,
                    vertices.Bytes().data() + static_cast<std::size_t>(start) * size,
                    static_cast<std::size_t>(length) * size);
        return;
    }
    std::span<const SpriteVertex> source = vertices.As<SpriteVertex>();
    if (contents.size() < static_cast<std::size_t>(offset + length)) contents.resize(offset + length);
    std::copy(source.begin() + start, source.begin() + start + length, contents.begin() + offset);
}

void RecordingShader::PrepareRender() {
    ++prepares;
    owner_.preparedShader = this;
}

void RecordingVertexBuffer::Bind() { owner_.boundVertexBuffer = this; }

RecordingFrameBuffer::RecordingFrameBuffer(RecordingGraphics& owner, Int2Pair s, ArgbColor clear)
    : size(s), clearColour(clear), owner_(owner) {
    texture->SetEmpty(size.X, size.Y);
}

// Counted in both totals, and the texture keeps its pixels from before.
void RecordingFrameBuffer::BindUncleared() {
    ++binds;
    ++unclearedBinds;
    owner_.boundTarget = this;
    owner_.bindOrder.push_back(this);
}

void RecordingFrameBuffer::Bind() {
    ++binds;
    owner_.boundTarget = this;
    owner_.bindOrder.push_back(this);
    // Cleared by copies of a doubling part of itself, not pixel by pixel:
    // the fuzz targets that draw bind a screen's buffer every frame.
    std::vector<uint8_t>& bytes = texture->bytes;
    // An empty texture has no room for the first pixel copied below.
    if (bytes.size() < 4) return;
    // Pixels are stored in blue, green, red, alpha order.
    const uint8_t pixel[4] = {clearColour.B(), clearColour.G(), clearColour.R(), clearColour.A()};
    std::memcpy(bytes.data(), pixel, sizeof pixel);
    for (std::size_t done = sizeof pixel; done < bytes.size();) {
        // The part is never longer than what is already filled, so source and target do not
        // overlap. A 24-byte texture is filled to 4, 8, 16 and then 24 bytes.
        const std::size_t part = std::min(done, bytes.size() - done);
        std::memcpy(bytes.data() + done, bytes.data(), part);
        done += part;
    }
}

void RecordingFrameBuffer::Unbind() {
    owner_.boundTarget = nullptr;
    // A null in the bind order marks the unbinding, so a test can see where each pass ended.
    owner_.bindOrder.push_back(nullptr);
}

std::unique_ptr<FrameBufferApi> RecordingGraphics::CreateFrameBuffer(Int2Pair size) {
    return CreateFrameBuffer(size, ArgbColor(0u));
}

std::unique_ptr<FrameBufferApi> RecordingGraphics::CreateFrameBuffer(Int2Pair size, ArgbColor clearColour) {
    auto buffer = std::make_unique<RecordingFrameBuffer>(*this, size, clearColour);
    frameBuffers.push_back(buffer.get());
    return buffer;
}

std::unique_ptr<ShaderApi> RecordingGraphics::CreateShader(const ShaderSourceSet& sources) {
    auto shader = std::make_unique<RecordingShader>(*this);
    shaders.push_back(shader.get());
    shaderNames.push_back(sources.VertexShaderName());
    return shader;
}

std::shared_ptr<TextureApi> RecordingGraphics::CreateTexture() {
    auto texture = std::make_shared<RecordingTexture>();
    textures.push_back(texture);
    return texture;
}

std::unique_ptr<VertexBufferApi> RecordingGraphics::CreateVertexBuffer(int32_t vertexSize, int32_t length) {
    return std::make_unique<RecordingVertexBuffer>(*this, vertexSize, length);
}

std::unique_ptr<IndexBufferApi> RecordingGraphics::CreateIndexBuffer(std::span<const uint32_t> indices) {
    auto buffer = std::make_unique<RecordingIndexBuffer>(std::vector<uint32_t>(indices.begin(), indices.end()));
    lastIndexBuffer = buffer.get();
    return buffer;
}

void RecordingGraphics::DrawElements(int32_t count, int32_t offset) {
    RecordedDraw draw;
    draw.IndexCount = count;
    draw.Offset = offset;
    draw.Blend = blend;
    draw.Target = boundTarget;
    if (boundVertexBuffer != nullptr && recordVertices) {
        // A quad has six indices and four vertices, so 12 indices take 8 vertices. The count is
        // capped by what the buffer holds, and the vertices are copied because the buffer may be
        // refilled before the test looks at the draw.
        std::size_t n =
            std::min<std::size_t>(boundVertexBuffer->contents.size(), static_cast<std::size_t>(count) / 6 * 4);
        draw.Vertices.assign(boundVertexBuffer->contents.begin(), boundVertexBuffer->contents.begin() + n);
    }
    // The shader last prepared is the one the draw uses.
    draw.Shader = preparedShader;
    if (preparedShader != nullptr) draw.Textures = preparedShader->textures;
    draws.push_back(std::move(draw));
}

// The scale is recorded but does not change the glyph; its size and offset are the ones set on the
// font.
GlyphBitmap BoxFont::Rasterise(char16_t character, int32_t, float scale) {
    rasterised.emplace_back(character, scale);
    GlyphBitmap glyph;
    auto it = advances.find(character);
    glyph.Advance = it != advances.end() ? it->second : defaultAdvance;
    // A space has an advance but no bitmap.
    if (character == u' ') return glyph;
    glyph.Size = glyphSize;
    glyph.Offset = glyphOffset;
    glyph.Data.assign(static_cast<std::size_t>(glyphSize.X) * glyphSize.Y, 255);
    return glyph;
}

std::unique_ptr<WindowApi> RecordingPlatform::CreateWindow(Int2Pair size, ScreenMode, float, int32_t batch,
                                                           int32_t indices, int32_t, int32_t) {
    windowSize = size;
    batchSize = batch;
    indexCount = indices;
    // The pointer is taken before ownership moves to the caller. nextWindow is given away here, so
    // another window must be put there before the next call.
    window = nextWindow.get();
    return std::move(nextWindow);
}

std::unique_ptr<FontApi> RecordingPlatform::CreateFont(std::vector<uint8_t> fontData) {
    // The bytes "refuse" stand for a font file that cannot be read, which lets a test reach the
    // failure path.
    if (std::string(fontData.begin(), fontData.end()) == "refuse")
        throw InvalidDataError("The face cannot read these bytes.");
    auto font = std::make_unique<BoxFont>();
    // The hook runs before the font is handed out, so a test can set its metrics before the first
    // glyph is rasterised.
    if (onFont) onFont(*font);
    fonts.push_back(font.get());
    fontsDisposed.push_back(font->disposed);
    return font;
}

} // namespace Veltor::Testing
