#pragma once

// The engine's one drawing front-end, made at start-up and kept in a static
// slot that every drawing client reads (Current). It owns the platform
// window and its graphics context, a vertex buffer and a quad index buffer
// shared by its two sprite batches, the world and screen render targets,
// the font table and the sheet builder of all glyphs.
//
// A frame is drawn in three steps: BeginWorld draws the world into the world
// buffer (a power-of-two target no larger than the window needs: a view
// zoomed out beyond the window is drawn at the window's own pixels, at a
// downscale that need not be whole), BeginUI stretches it into the screen
// buffer and the user interface is drawn on top, and EndFrame draws the
// screen buffer into the window, pumps input and presents. Both stretches
// run a program of one texture read and replace the pixels they cover; the
// screen buffer is not cleared where the opaque world stretch covers it,
// and no target's depth is cleared unless depth testing is on, since on a
// software renderer every pass over a buffer counts. At most one batch
// holds vertices that are not drawn yet: every state change flushes first,
// so submission order is draw order. Game thread only, except that the
// window's scale notification may come from any thread (it queues its work
// for the next logic step) and screenshots are written on a worker.

#include "Veltor.Game/Graphics/Rendering/FlushableBatch.h"
#include "Veltor.Game/Graphics/Interface/FontsSection.h"
#include "Veltor.Game/Graphics/ScreenshotWriter.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {

class ContentManifest;
class FrameBufferApi;
class GraphicsApi;
class GraphicsSettings;
class IndexBufferApi;
class InputSink;
class PaletteBank;
class PlatformApi;
class ReadOnlyFileSystem;
class ShaderApi;
class ShaderSourceSet;
class ShapeDrawer;
class Sheet;
class SheetBuilder;
class SpriteBatch;
class SpriteDrawer;
class SpriteFont;
class TextureApi;
class VertexArray;
class VertexBufferApi;
class WindowApi;

// The manifest's depth section as the renderer reads it.
struct DepthMarginSettings {
    int32_t Value = 0;
    uint8_t Factor = 0;
    bool Enabled = false;
};

class QuadBatchRenderer {
public:
    static constexpr int32_t IdleState = 0;
    static constexpr int32_t WorldState = 1;
    static constexpr int32_t InterfaceState = 2;

    // Creates the window with the settings' size, mode and batch size (a
    // multiple of 4; the rest is dropped), both batches with their shaders,
    // the shared buffers and the auxiliary texture. NullReferenceError when
    // the platform gives no window or context.
    QuadBatchRenderer(PlatformApi& platform, const GraphicsSettings& settings);
    ~QuadBatchRenderer();
    QuadBatchRenderer(const QuadBatchRenderer&) = delete;
    QuadBatchRenderer& operator=(const QuadBatchRenderer&) = delete;

    // The renderer in the static slot, or null.
    static QuadBatchRenderer* Current() noexcept;
    // Puts a renderer in the slot, disposing the one there before.
    static QuadBatchRenderer& Install(std::unique_ptr<QuadBatchRenderer> renderer);
    // Disposes the renderer in the slot and empties it.
    static void Uninstall();

    // Rebuilds the font table from the content's fonts section: a ContentError
    // names a font whose file is missing or whose bytes the platform refuses,
    // and the previous fonts and glyph sheets then stay. Registers the
    // window's scale notification the first time. The content set-up passes
    // its manifest and file system.
    void InitializeFonts(const ContentManifest& manifest, const ReadOnlyFileSystem& files);
    // One font of the table: its file read whole from the content, at the
    // window's current scale, in the current glyph sheets.
    std::unique_ptr<SpriteFont> CreateFontFromDefinition(const ReadOnlyFileSystem& files,
                                                         const FontDefinition& definition);
    // The key a definition's font is filed under in the table: its name.
    static const std::string& FontKeyOf(const std::pair<std::string, FontDefinition>& definition) {
        return definition.first;
    }
    // Value x Factor when the section exists and is enabled, else 0.
    void SetDepthMargin(const DepthMarginSettings* section);
    float DepthMargin() const noexcept { return depthMargin_; }
    // Sizes the world buffer for a world view of that many pixels.
    void ResizeWorldBuffer(Int2Pair size);
    void Dispose();

    void BeginWorld(Int2Pair position, Int2Pair size);
    void BeginUI();
    void EndFrame(InputSink& inputHandler);
    void EnableScreenBlitFlag();
    void DisableScreenBlitFlag();

    // Makes batch (or none) current, flushing the previous one.
    void SetCurrentBatch(FlushableBatch* batch);
    void Flush() { SetCurrentBatch(nullptr); }
    // The first count vertices as count / 4 quads through the shared buffers.
    void DrawQuadBatch(const VertexArray& vertices, ShaderApi& shader, int32_t count);
    // Indexed triangles; start is a byte offset into the index buffer.
    void DrawIndexed(VertexBufferApi& vertexBuffer, IndexBufferApi& indexBuffer, ShaderApi& shader, int32_t indexCount,
                     int32_t start);
    // Binds a palette bank to both batches, unless it is bound already.
    void SetPalette(const PaletteBank& palette);
    // Intersected with the active scissor rectangle, in world-buffer pixels
    // during the world pass.
    void EnableScissor(const IntRect& rect);
    // InvalidOperationError without a matching EnableScissor.
    void DisableScissor();
    void EnableDepthBuffer();
    void DisableDepthBuffer();
    void ClearDepthBuffer();

    bool WindowSuspended() const;
    float WindowScale() const;
    float NativeWindowScale() const;
    Int2Pair WindowSize() const;
    Int2Pair LayoutWindowSize() const;
    Int2Pair WindowPixelSize() const;
    std::string GlVersionText() const;
    std::unique_ptr<FrameBufferApi> CreateFrameBuffer(Int2Pair size);
    std::unique_ptr<ShaderApi> CreateShader(const ShaderSourceSet& sources);

    // Writes the screen buffer to a PNG file in the background.
    void SaveScreenshot(const std::filesystem::path& path);
    // What the background work does (ScreenshotWriter::WritePixelsToFile).
    static void WritePixelsToFile(const std::vector<uint8_t>& pixels, const std::filesystem::path& path, int32_t width,
                                  int32_t height, int32_t strideBytes) {
        ScreenshotWriter::WritePixelsToFile(pixels, path, width, height, strideBytes);
    }
    // Returns once the screenshots asked for so far are written.
    void WaitForScreenshots();
    // The world view copied into the auxiliary texture.
    const std::shared_ptr<TextureApi>& CaptureWorldTexture();

    // The window's scale notification: queues ApplyWindowScale with the new
    // scale (the fourth value) for the next logic step.
    void OnWindowScaleChanged(float oldNativeScale, float oldWindowScale, float newNativeScale, float newWindowScale);
    // Resizes the world buffer again and gives every font the new scale.
    void ApplyWindowScale(float scale);

    SpriteBatch& WorldBatch() noexcept { return *worldBatch_; }
    SpriteDrawer& WorldSpriteDrawer() noexcept { return *worldSpriteDrawer_; }
    ShapeDrawer& WorldShapeDrawer() noexcept { return *worldShapeDrawer_; }
    SpriteBatch& ScreenBatch() noexcept { return *screenBatch_; }
    SpriteDrawer& ScreenSpriteDrawer() noexcept { return *screenSpriteDrawer_; }
    ShapeDrawer& ScreenShapeDrawer() noexcept { return *screenShapeDrawer_; }
    WindowApi& Window() noexcept { return *window_; }
    GraphicsApi& Context() noexcept { return *context_; }
    PlatformApi& Platform() noexcept { return platform_; }
    int32_t SheetSize() const noexcept { return sheetSize_; }
    int32_t BatchSize() const noexcept { return batchSize_; }
    int32_t IndexCount() const noexcept { return indexCount_; }
    FlushableBatch* CurrentBatch() const noexcept { return currentBatch_; }
    // World pixels per world-buffer pixel on each axis, 1 unless the view is
    // zoomed out beyond the window (or the platform starts at a coarser one).
    Float2Vector WorldDownscale() const noexcept { return worldDownscale_; }
    // (0, 0) before the first ResizeWorldBuffer.
    Int2Pair WorldSheetSize() const;
    int32_t RenderState() const noexcept { return renderState_; }
    // The draw calls and the triangles of the last finished frame.
    std::pair<int32_t, int32_t> Counters() const noexcept { return lastFrameCounters_; }
    // How many frames EndFrame has finished.
    int64_t FramesEnded() const noexcept { return framesEnded_; }
    Int2Pair ScreenVirtualSize() const noexcept { return screenVirtualSize_; }
    const std::optional<SpriteFrame>& WorldSprite() const noexcept { return worldSprite_; }
    const std::optional<SpriteFrame>& ScreenSprite() const noexcept { return screenSprite_; }
    const std::vector<IntRect>& ScissorStack() const noexcept { return scissorStack_; }

    // The font of that name, or null.
    SpriteFont* Font(std::string_view name) const;
    const OrderedMap<std::string, std::unique_ptr<SpriteFont>>& Fonts() const noexcept { return fonts_; }
    SheetBuilder* FontSheetBuilder() const noexcept { return fontSheetBuilder_.get(); }

    // Rounds up to a power of two by smearing the bits (exact up to 65536; 0 stays 0).
    static int32_t NextPowerOfTwo(int32_t value);

private:
    struct ScaleHandlerLink;

    void PrepareScreenBuffer();
    void ApplyScissor(const IntRect& rect);
    void RequireState(int32_t state, std::string_view operation) const;

    std::unique_ptr<SpriteBatch> worldBatch_;
    std::unique_ptr<SpriteDrawer> worldSpriteDrawer_;
    std::unique_ptr<ShapeDrawer> worldShapeDrawer_;
    std::unique_ptr<ShapeDrawer> screenShapeDrawer_;
    std::unique_ptr<SpriteBatch> screenBatch_;
    std::unique_ptr<SpriteDrawer> screenSpriteDrawer_;
    OrderedMap<std::string, std::unique_ptr<SpriteFont>> fonts_;
    std::unique_ptr<WindowApi> window_;
    GraphicsApi* context_ = nullptr;
    std::unique_ptr<VertexBufferApi> vertexBuffer_;
    std::unique_ptr<IndexBufferApi> quadIndexBuffer_;
    std::vector<IntRect> scissorStack_;
    std::shared_ptr<TextureApi> auxTexture_;
    std::unique_ptr<FrameBufferApi> screenBuffer_;
    std::optional<SpriteFrame> screenSprite_;
    std::unique_ptr<FrameBufferApi> worldBuffer_;
    std::shared_ptr<Sheet> worldSheet_;
    std::optional<SpriteFrame> worldSprite_;
    std::unique_ptr<SheetBuilder> fontSheetBuilder_;
    PlatformApi& platform_;
    const TextureApi* lastPaletteTexture_ = nullptr;
    FlushableBatch* currentBatch_ = nullptr;
    int32_t sheetSize_ = 0;
    int32_t batchSize_ = 0;
    int32_t indexCount_ = 0;
    Int2Pair requestedWorldSize_;
    Int2Pair worldSize_;
    Float2Vector worldDownscale_{1.0f, 1.0f};
    Int2Pair worldPixels_;
    float depthMargin_ = 0;
    Int2Pair screenVirtualSize_{-1, -1};
    IntRect worldView_ = IntRect::Empty;
    int32_t paletteRows_ = 0;
    int32_t renderState_ = IdleState;
    std::pair<int32_t, int32_t> frameCounters_;
    std::pair<int32_t, int32_t> lastFrameCounters_;
    int64_t framesEnded_ = 0;
    std::shared_ptr<ScaleHandlerLink> scaleLink_;
    bool disposed_ = false;
    ScreenshotWriter screenshots_;
};

} // namespace Veltor
