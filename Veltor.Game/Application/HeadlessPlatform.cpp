/*
 * Provides a window, graphics, fonts and sound for running without a display. CreateWindow returns
 * a window that owns its graphics context, and that context hands out the buffers, shaders and
 * textures. Drawing calls do nothing, but values that callers may read back, such as sizes,
 * filters, texture bytes, the user scale and the clipboard, are kept in memory.
 */
#include "Veltor.Game/Application/HeadlessPlatform.h"

#include "Veltor.Game/Graphics/Sound/SilentSoundOutput.h"
#include "Veltor.Game/Platform/CursorApi.h"
#include "Veltor.Game/Platform/FrameBufferApi.h"
#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Platform/IndexBufferApi.h"
#include "Veltor.Game/Platform/ShaderApi.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Platform/VertexArray.h"
#include "Veltor.Game/Platform/VertexBufferApi.h"

#include <algorithm>

namespace Veltor {
namespace {

class HeadlessTexture final : public TextureApi {
public:
    // OpenGL reserves texture name 0, so it never denotes a generated texture.
    uint32_t GlName() const override { return 0; }
    Int2Pair Size() const override { return size_; }
    TextureFilter SamplingFilter() const override { return filter_; }
    void SetSamplingFilter(TextureFilter filter) override { filter_ = filter; }
    void SetEmpty(int32_t width, int32_t height) override {
        size_ = {width, height};
        // Each side is widened before multiplying, so the product is not computed in 32-bit int. A
        // 64 x 32 texture gets 8192 zero bytes; a negative side counts as 0 here, though size_
        // keeps it as given.
        bytes_.assign(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4,
                      0);
    }
    void SetData(std::span<const uint8_t> pixels, int32_t width, int32_t height) override {
        size_ = {width, height};
        // Copies the pixels, so the caller's span may end after the call. Its length is not
        // compared with the width and height: GetData returns as many bytes as came in.
        bytes_.assign(pixels.begin(), pixels.end());
    }
    // The float values are dropped; the texture reads back as zeros at four bytes per pixel.
    void SetFloatData(std::span<const float>, int32_t width, int32_t height) override { SetEmpty(width, height); }
    void CopyFromReadBuffer(const IntRect&) override {}
    std::vector<uint8_t> GetData() override { return bytes_; }
    bool IsDisposed() const override { return disposed_; }
    // Only sets the flag: size and bytes stay readable afterwards.
    void Dispose() override { disposed_ = true; }

private:
    Int2Pair size_;
    TextureFilter filter_ = TextureFilter::Nearest;
    std::vector<uint8_t> bytes_;
    bool disposed_ = false;
};

// Wraps one texture of the requested size. As nothing is drawn into it, its bytes stay zero unless
// a caller writes to the texture directly.
class HeadlessFrameBuffer final : public FrameBufferApi {
public:
    explicit HeadlessFrameBuffer(Int2Pair size) : texture_(std::make_shared<HeadlessTexture>()) {
        texture_->SetEmpty(size.X, size.Y);
    }
    void Bind() override {}
    void Unbind() override {}
    void EnableScissor(const IntRect&) override {}
    void DisableScissor() override {}
    std::shared_ptr<TextureApi> Texture() override { return texture_; }
    // The texture is shared, so whoever still holds it keeps a live object that now reports itself
    // disposed.
    void Dispose() override { texture_->Dispose(); }

private:
    std::shared_ptr<HeadlessTexture> texture_;
};

// Accepts any uniform name and value without a check, so a misspelt name passes unnoticed. A
// texture handed to SetTexture is not kept.
class HeadlessShader final : public ShaderApi {
public:
    void ApplyAttributeLayout() override {}
    void PrepareRender() override {}
    void SetTexture(std::string_view, std::shared_ptr<TextureApi>) override {}
    void SetBool(std::string_view, bool) override {}
    void SetValue(std::string_view, float) override {}
    void SetVec(std::string_view, float, float) override {}
    void SetVec(std::string_view, float, float, float) override {}
    void SetVecArray(std::string_view, std::span<const float>, int32_t) override {}
    void SetMatrix(std::string_view, std::span<const float, 16>) override {}
};

// Remembers only the two numbers it was created with; SetData stores no vertices and does not
// change Length.
class HeadlessVertexBuffer final : public VertexBufferApi {
public:
    HeadlessVertexBuffer(int32_t vertexSize, int32_t length) : vertexSize_(vertexSize), length_(length) {}
    int32_t VertexSize() const override { return vertexSize_; }
    int32_t Length() const override { return length_; }
    void SetData(const VertexArray&, int32_t) override {}
    // Nothing is moved out of the array, so its contents stay with the caller until the caller
    // destroys it.
    void SetData(VertexArray&&, int32_t) override {}
    void SetData(const VertexArray&, int32_t, int32_t, int32_t) override {}
    void Bind() override {}
    void Dispose() override {}

private:
    int32_t vertexSize_;
    int32_t length_;
};

class HeadlessIndexBuffer final : public IndexBufferApi {
public:
    void Bind() override {}
    void Dispose() override {}
};

class HeadlessGraphics final : public GraphicsApi {
public:
    std::string GlVersionText() override { return "headless"; }
    void Clear() override {}
    void ClearDepthBuffer() override {}
    void EnableDepthBuffer() override {}
    void DisableDepthBuffer() override {}
    std::unique_ptr<FrameBufferApi> CreateFrameBuffer(Int2Pair size) override {
        return std::make_unique<HeadlessFrameBuffer>(size);
    }
    // The clear colour is ignored: the texture starts as zero bytes whatever colour is asked for.
    std::unique_ptr<FrameBufferApi> CreateFrameBuffer(Int2Pair size, ArgbColor) override {
        return std::make_unique<HeadlessFrameBuffer>(size);
    }
    std::unique_ptr<ShaderApi> CreateShader(const ShaderSourceSet&) override {
        return std::make_unique<HeadlessShader>();
    }
    std::shared_ptr<TextureApi> CreateTexture() override { return std::make_shared<HeadlessTexture>(); }
    std::unique_ptr<VertexBufferApi> CreateVertexBuffer(int32_t vertexSize, int32_t length) override {
        return std::make_unique<HeadlessVertexBuffer>(vertexSize, length);
    }
    std::unique_ptr<IndexBufferApi> CreateIndexBuffer(std::span<const uint32_t>) override {
        return std::make_unique<HeadlessIndexBuffer>();
    }
    // Unlike the drawing calls, this returns a real array of the requested size, built anew on
    // each call; the context keeps no reference to it.
    VertexArray RentArray(int32_t vertexSize, int32_t length) override { return VertexArray(vertexSize, length); }
    void EnableScissor(int32_t, int32_t, int32_t, int32_t) override {}
    void DisableScissor() override {}
    void DrawPrimitives(PrimitiveKind, int32_t, int32_t) override {}
    void DrawElements(int32_t, int32_t) override {}
    void Present() override {}
    void SetBlendMode(BlendKind) override {}
    void SetVerticalSync(bool) override {}
    void Dispose() override {}
};

// Point size, drawable size and display resolution are all the size given at creation. Only the
// user scale changes, and with it LogicalSize and PixelsPerUnit.
class HeadlessWindow final : public WindowApi {
public:
    explicit HeadlessWindow(Int2Pair size) : size_(size) {}
    // The context is a member of the window, so the reference is valid only as long as the window
    // lives.
    GraphicsApi& GraphicsContext() override { return graphics_; }
    Int2Pair PointSize() const override { return size_; }
    Int2Pair LogicalSize() const override {
        // The cast cuts off fractions: 1024 x 768 at a scale of 1.25 gives 819 x 614. The scale
        // must not be zero.
        return {static_cast<int32_t>(size_.X / userScale_), static_cast<int32_t>(size_.Y / userScale_)};
    }
    float PixelsPerPoint() const override { return 1.0f; }
    float PixelsPerUnit() const override { return userScale_; }
    Int2Pair DrawableSize() const override { return size_; }
    int32_t DisplayIndex() const override { return 0; }
    int32_t NumberOfDisplays() const override { return 1; }
    Int2Pair DisplayResolution() const override { return size_; }
    int32_t GlApi() const override { return 0; }
    std::vector<int32_t> UsableGlApis() const override { return {0}; }
    bool IsFocused() const override { return true; }
    bool IsSuspended() const override { return false; }
    // No event ever reaches the sink, so a request to quit has to come from somewhere other than
    // this window.
    void PumpInput(InputSink&) override {}
    EventHandlerId AddScaleChanged(ScaleChangedHandler handler) override {
        return scaleChanged_.Add(std::move(handler));
    }
    bool RemoveScaleChanged(EventHandlerId id) override { return scaleChanged_.Remove(id); }
    void SetUserScale(float scale) override {
        float old = userScale_;
        // Stored before the event is raised, so a handler that reads LogicalSize or PixelsPerUnit
        // sees the new scale. The event is raised even when the scale is unchanged.
        userScale_ = scale;
        scaleChanged_.Raise(1.0f, old, 1.0f, scale);
    }
    std::unique_ptr<CursorApi> MakeCursor(std::span<const uint8_t>, Int2Pair, Int2Pair, bool) override {
        // Callers must cope with a null cursor; ShowCursor here ignores its argument, so null can
        // be passed back to it.
        return nullptr;
    }
    void ShowCursor(CursorApi*) override {}
    void LockPointer(bool) override {}
    void ConfinePointer() override {}
    void FreePointer() override {}
    void SetTitle(const std::string& title) override { title_ = title; }
    // Holds nothing until the first write, and is private to this window: the system clipboard is
    // neither read nor changed.
    std::optional<std::string> ReadClipboard() override { return clipboard_; }
    bool WriteClipboard(const std::string& text) override {
        clipboard_ = text;
        return true;
    }
    void Dispose() override { graphics_.Dispose(); }

private:
    HeadlessGraphics graphics_;
    Int2Pair size_;
    float userScale_ = 1.0f;
    std::string title_;
    std::optional<std::string> clipboard_;
    Event<float, float, float, float> scaleChanged_;
};

class HeadlessFont final : public FontApi {
public:
    // Each character gets a default-constructed bitmap, whatever the size and scale.
    GlyphBitmap Rasterise(char16_t, int32_t, float) override { return {}; }
    void Dispose() override {}
};

} // namespace

std::unique_ptr<WindowApi> HeadlessPlatform::CreateWindow(Int2Pair size, ScreenMode, float, int32_t, int32_t, int32_t,
                                                          int32_t) {
    // One bad side replaces both: 800 x 0 becomes 1024 x 768, not 800 x 768. The screen mode and
    // the remaining arguments have no effect.
    if (size.X <= 0 || size.Y <= 0) size = {1024, 768};
    return std::make_unique<HeadlessWindow>(size);
}

std::unique_ptr<SoundOutputApi> HeadlessPlatform::CreateSound(const std::optional<std::string>&) {
    // The optional string is ignored, so each choice gives the same silent output.
    return std::make_unique<SilentSoundOutput>();
}

// The font bytes are discarded unread, so damaged font data raises no error here.
std::unique_ptr<FontApi> HeadlessPlatform::CreateFont(std::vector<uint8_t>) { return std::make_unique<HeadlessFont>(); }

} // namespace Veltor
