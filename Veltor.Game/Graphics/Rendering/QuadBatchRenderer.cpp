/*
 * Runs each frame as a small state machine over two render targets, and sends quads through one
 * shared vertex and index buffer. The usual path is idle, world, interface, idle; BeginUI may also
 * start a frame without a world, while the other frame steps throw in the wrong state. Vertices
 * wait in the current batch until Flush, so palette, scissor and depth changes flush first, as do
 * BeginUI and EndFrame before they leave a target. Sprites and views of the targets are kept
 * between frames and rebuilt when the sizes behind them differ.
 */
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Graphics/Interface/FontsSection.h"
#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawer.h"
#include "Veltor.Game/Graphics/Interface/SpriteFont.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Graphics/Shaders/SpriteShaderBindings.h"
#include "Veltor.Game/Platform/FrameBufferApi.h"
#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Platform/IndexBufferApi.h"
#include "Veltor.Game/Platform/PlatformApi.h"
#include "Veltor.Game/Platform/ShaderApi.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Platform/VertexBufferApi.h"
#include "Veltor.Game/Platform/WindowApi.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Diagnostics/PerfTimer.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <utility>

namespace Veltor {

// What the window's notification and a queued scale change hold: the
// renderer, until it is disposed. The notification may come from any thread.
struct QuadBatchRenderer::ScaleHandlerLink {
    // Null once the renderer is disposed or destroyed. The link is shared apart from the renderer,
    // so a scale change that is still queued can outlive it and then does nothing.
    std::atomic<QuadBatchRenderer*> Renderer = nullptr;
};

namespace {

std::unique_ptr<QuadBatchRenderer>& QuadBatchRendererSlot() {
    static std::unique_ptr<QuadBatchRenderer> slot;
    return slot;
}

template <class T>
T& Required(T* value, std::string_view what) {
    if (value == nullptr) throw NullReferenceError(fmt::format("The renderer has no {}.", what));
    return *value;
}

} // namespace

QuadBatchRenderer* QuadBatchRenderer::Current() noexcept { return QuadBatchRendererSlot().get(); }

QuadBatchRenderer& QuadBatchRenderer::Install(std::unique_ptr<QuadBatchRenderer> renderer) {
    // The null check comes before Uninstall, so a null argument throws and leaves the present
    // renderer in its slot.
    Required(renderer.get(), "renderer to install");
    Uninstall();
    QuadBatchRendererSlot() = std::move(renderer);
    return *QuadBatchRendererSlot();
}

void QuadBatchRenderer::Uninstall() {
    // The slot is emptied before Dispose runs, so Current already returns null while the old
    // renderer is taken down.
    std::unique_ptr<QuadBatchRenderer> old = std::move(QuadBatchRendererSlot());
    if (old != nullptr) old->Dispose();
}

// Subtracting 1 first keeps an exact power as it is: for 512, 511 gives 512 again. For 600, 599
// smears to 1023 and gives 1024. The shifts add up to 15, so they fill the 15 bits below the
// highest set one.
int32_t QuadBatchRenderer::NextPowerOfTwo(int32_t value) {
    uint32_t v = static_cast<uint32_t>(value) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    return static_cast<int32_t>(v + 1);
}

QuadBatchRenderer::QuadBatchRenderer(PlatformApi& platform, const GraphicsSettings& settings) : platform_(platform) {
    Int2Pair windowSize = settings.Mode != 0 ? Int2Pair(settings.FullscreenWidth, settings.FullscreenHeight)
                                             : Int2Pair(settings.WindowWidth, settings.WindowHeight);
    // A quad takes 4 vertices and 6 indices: a setting of 8194 is cut to 8192 vertices, which need
    // 12288 indices for 2048 quads.
    batchSize_ = settings.BatchSize - settings.BatchSize % 4;
    indexCount_ = batchSize_ / 4 * 6;
    window_ = platform_.CreateWindow(windowSize, static_cast<ScreenMode>(settings.Mode), settings.UIScale, batchSize_,
                                     indexCount_, settings.VideoDisplay, settings.GlProfile);
    context_ = &Required(window_.get(), "window").GraphicsContext();
    sheetSize_ = settings.SheetSize;

    SpriteShaderBindings bindings;
    std::unique_ptr<ShaderApi> worldShader = context_->CreateShader(bindings);
    std::unique_ptr<ShaderApi> screenShader = context_->CreateShader(bindings);
    // Each batch draws its flushes of one sheet (the terrain, the world and
    // screen buffers' stretches) with the one-sheet form of the program.
    SpriteShaderBindings oneSheet(true);
    worldBatch_ = std::make_unique<SpriteBatch>(*this, std::move(worldShader), context_->CreateShader(oneSheet));
    worldSpriteDrawer_ = std::make_unique<SpriteDrawer>(*worldBatch_);
    worldShapeDrawer_ = std::make_unique<ShapeDrawer>(*worldBatch_);
    // The screen batch also draws the two stretches of a frame, each over
    // the whole window, with a program that reads its one sheet and no more.
    screenBatch_ = std::make_unique<SpriteBatch>(*this, std::move(screenShader), context_->CreateShader(oneSheet),
                                                 context_->CreateShader(SpriteShaderBindings::Stretch()));
    screenSpriteDrawer_ = std::make_unique<SpriteDrawer>(*screenBatch_);
    screenShapeDrawer_ = std::make_unique<ShapeDrawer>(*screenBatch_);
    vertexBuffer_ = context_->CreateVertexBuffer<SpriteVertex>(batchSize_);
    std::vector<uint32_t> indices = GraphicsUtil::CreateQuadIndices(indexCount_ / 6);
    quadIndexBuffer_ = context_->CreateIndexBuffer(indices);
    auxTexture_ = context_->CreateTexture();
    Required(vertexBuffer_.get(), "vertex buffer");
    Required(quadIndexBuffer_.get(), "quad index buffer");
}

QuadBatchRenderer::~QuadBatchRenderer() {
    // The worker only touches its own copies; it is joined before the
    // renderer goes.
    screenshots_.Stop();
    if (scaleLink_ != nullptr) scaleLink_->Renderer = nullptr;
}

void QuadBatchRenderer::InitializeFonts(const ContentManifest& manifest, const ReadOnlyFileSystem& files) {
    std::shared_ptr<const FontsSection> section = FontsSection::Of(manifest);
    OrderedMap<std::string, std::unique_ptr<SpriteFont>> fonts;
    // The new fonts go into sheets of their own; the old fonts and sheets
    // stay until every new font is made.
    PerfTimer timer("InitializeFonts", 0);
    // The new builder has to be in place before the loop, because CreateFontFromDefinition makes
    // its font with fontSheetBuilder_. On the first call previous is null.
    std::unique_ptr<SheetBuilder> previous =
        std::exchange(fontSheetBuilder_, SheetBuilder::CreateWithSize(Sheet::FullColourKind, section->SheetSize, 1));
    try {
        for (const auto& entry : section->Fonts) {
            try {
                fonts.Add(FontKeyOf(entry), CreateFontFromDefinition(files, entry.second));
            } catch (const std::exception& e) {
                throw ContentError(
                    fmt::format("The font '{}' ({}) cannot be loaded: {}", entry.first, entry.second.File, e.what()));
            }
        }
    } catch (...) {
        // Undoes the attempt: the fonts made so far go before the builder they use, and the old
        // builder returns. fonts_ has not been touched yet, so it needs no repair.
        for (const auto& [name, font] : fonts) font->Dispose();
        fontSheetBuilder_->Dispose();
        fontSheetBuilder_ = std::move(previous);
        throw;
    }
    // Waiting vertices may still refer to the old glyph sheets, so they are drawn before those are
    // disposed.
    Flush();
    for (const auto& [name, font] : fonts_) font->Dispose();
    if (previous != nullptr) previous->Dispose();
    fonts_ = std::move(fonts);

    // One registration serves every later font table: the handler reads the
    // table when it runs.
    if (scaleLink_ == nullptr) {
        scaleLink_ = std::make_shared<ScaleHandlerLink>();
        scaleLink_->Renderer = this;
        std::weak_ptr<ScaleHandlerLink> link = scaleLink_;
        window_->AddScaleChanged([link](float a, float b, float c, float d) {
            if (std::shared_ptr<ScaleHandlerLink> held = link.lock())
                if (QuadBatchRenderer* renderer = held->Renderer.load()) renderer->OnWindowScaleChanged(a, b, c, d);
        });
    }
}

std::unique_ptr<SpriteFont> QuadBatchRenderer::CreateFontFromDefinition(const ReadOnlyFileSystem& files,
                                                                        const FontDefinition& definition) {
    std::vector<uint8_t> bytes = ReadAllBytes(files.Open(definition.File));
    return std::make_unique<SpriteFont>(platform_, definition.File, std::move(bytes), definition.Size,
                                        definition.Ascent, Required(fontSheetBuilder_.get(), "font sheet builder"),
                                        WindowScale());
}

void QuadBatchRenderer::OnWindowScaleChanged(float, float, float, float newWindowScale) {
    std::shared_ptr<ScaleHandlerLink> link = scaleLink_;
    QueueForNextTick([link, newWindowScale] {
        if (QuadBatchRenderer* renderer = link != nullptr ? link->Renderer.load() : nullptr)
            renderer->ApplyWindowScale(newWindowScale);
    });
}

// The cap on the world buffer depends on the window's pixels, so the size first asked for is
// applied again, not the capped result. A null worldSheet_ means that no size has been asked for
// yet.
void QuadBatchRenderer::ApplyWindowScale(float scale) {
    if (worldSheet_ != nullptr) ResizeWorldBuffer(requestedWorldSize_);
    for (const auto& [name, font] : fonts_) font->SetScale(scale);
    StaticGraphicsCache::SetScale(scale);
}

// With Value 5 and Factor 2 the margin is 10. A margin other than 0 also switches
// ResizeWorldBuffer and BeginWorld to their uncapped sizing rules.
void QuadBatchRenderer::SetDepthMargin(const DepthMarginSettings* section) {
    depthMargin_ = section != nullptr && section->Enabled
                       ? static_cast<float>(section->Value) * static_cast<float>(section->Factor)
                       : 0.0f;
}

Int2Pair QuadBatchRenderer::WorldSheetSize() const { return worldSheet_ != nullptr ? worldSheet_->Size() : Int2Pair(); }

// Asked for 3000 by 500 in a window of 1280 by 720, this makes a buffer of 2048 by 512; with a
// depth margin nothing is capped and it is 4096 by 512.
void QuadBatchRenderer::ResizeWorldBuffer(Int2Pair size) {
    Int2Pair target;
    if (depthMargin_ != 0.0f) {
        target = {NextPowerOfTwo(size.X), NextPowerOfTwo(size.Y)};
    } else {
        // The world is never drawn at more pixels than the window has (see
        // BeginWorld), so a larger buffer would only cost its clear.
        Int2Pair pixels = WindowPixelSize();
        // At least 1, because a window without pixels would otherwise give a size of 0, which
        // NextPowerOfTwo leaves at 0.
        target = {NextPowerOfTwo(std::max(1, std::min(pixels.X, size.X))),
                  NextPowerOfTwo(std::max(1, std::min(pixels.Y, size.Y)))};
    }
    if (!(worldSprite_.has_value() && worldSheet_ != nullptr && worldSheet_->Size() == target)) {
        if (worldBuffer_ != nullptr) worldBuffer_->Dispose();
        worldBuffer_ = context_->CreateFrameBuffer(target);
        std::shared_ptr<TextureApi> texture = Required(worldBuffer_.get(), "world buffer").Texture();
        Required(texture.get(), "world buffer texture").SetSamplingFilter(TextureFilter::Linear);
        worldSheet_ = std::make_shared<Sheet>(Sheet::FullColourKind, std::move(texture));
        // The sprite and the view were worked out for the old sheet; clearing them makes
        // BeginWorld build the sprite anew and set the batch's view again.
        worldSprite_.reset();
        worldView_ = IntRect::Empty;
    }
    requestedWorldSize_ = size;
}

// Starts a frame, from BeginWorld or, without a world pass, from BeginUI. A window of 1280 by 720
// gets a buffer of 2048 by 1024, which is kept until the power-of-two size changes.
void QuadBatchRenderer::PrepareScreenBuffer() {
    context_->Clear();
    Int2Pair pixels = WindowPixelSize();
    Int2Pair pow2(NextPowerOfTwo(pixels.X), NextPowerOfTwo(pixels.Y));
    if (!screenSprite_.has_value() || screenSprite_->GetSheet()->Size() != pow2) {
        if (screenBuffer_ != nullptr) screenBuffer_->Dispose();
        screenBuffer_ = context_->CreateFrameBuffer(pow2, ArgbColor(0xFF000000u));
        Required(screenBuffer_.get(), "screen buffer");
        screenSprite_.reset();
    }
    // The window is the corner of the buffer that the window's own pixels
    // fill: the world is stretched over that part, the interface draws in
    // it one to one, and only that part goes into the window. Stretching the
    // whole buffer instead would squash the picture of any window whose
    // sides are no powers of two, and place the interface off its layout.
    if (!screenSprite_.has_value() || screenSprite_->Bounds() != IntRect(0, pixels.Y, pixels.X, -pixels.Y)) {
        // The height is negative: the sprite starts at row pixels.Y and runs back to row 0. Code
        // that wants the window's height from these bounds must negate it, as BeginUI and
        // SaveScreenshot do.
        auto sheet = std::make_shared<Sheet>(Sheet::FullColourKind, screenBuffer_->Texture());
        screenSprite_ =
            SpriteFrame::CreateDefaultOffset(std::move(sheet), Int2Pair(0, pixels.Y), Int2Pair(pixels.X, -pixels.Y),
                                             SpriteFrame::FullColourChannel, 1.0f);
    }
    float s = WindowScale();
    // The view spans the whole buffer in interface units: 2048 by 1024 pixels at a scale of 2 are
    // 1024 by 512 units. The initial (-1, -1) in screenVirtualSize_ makes the first call set the
    // view.
    Int2Pair virtualSize(SaturatingCast<int32_t>(static_cast<float>(pow2.X) / s),
                         SaturatingCast<int32_t>(static_cast<float>(pow2.Y) / s));
    if (virtualSize != screenVirtualSize_) {
        screenBatch_->SetView(virtualSize, Float2Vector(1, 1), Int2Pair::Zero, 0.0f);
        screenVirtualSize_ = virtualSize;
    }
}

void QuadBatchRenderer::RequireState(int32_t state, std::string_view operation) const {
    if (renderState_ != state)
        throw InvalidOperationError(
            fmt::format("{} needs render state {}; the renderer is in state {}.", operation, state, renderState_));
}

void QuadBatchRenderer::BeginWorld(Int2Pair position, Int2Pair size) {
    RequireState(IdleState, "BeginWorld");
    PrepareScreenBuffer();
    if (worldSheet_ == nullptr)
        throw InvalidOperationError("The world buffer has no size yet; call ResizeWorldBuffer before BeginWorld.");
    Int2Pair pixels = WindowPixelSize();
    if (!worldSprite_.has_value() || size != worldSize_ || pixels != worldPixels_) {
        Int2Pair sheet = worldSheet_->Size();
        int32_t d = PlatformPaths::QueryRendererMode();
        Int2Pair drawn;
        if (depthMargin_ != 0.0f) {
            while (Divide(size.X, d) > sheet.X || Divide(size.Y, d) > sheet.Y) ++d;
            // One whole divisor serves both axes. With a buffer of 2048 by 1024 and a view of 3000
            // by 1000, a d that starts at 1 goes to 2, and 1500 by 500 pixels are drawn.
            drawn = {std::max(1, size.X / d), std::max(1, size.Y / d)};
        } else {
            // A view zoomed out beyond the window is drawn straight at the
            // window's pixels: drawing more only to stretch them down costs
            // a software renderer the difference and makes the picture no
            // sharper. Zoomed in, the world keeps its whole pixels, stretched
            // up as before.
            auto fit = [d](int32_t world, int32_t window, int32_t buffer) {
                return std::max(1, std::min({world / d, window, buffer}));
            };
            // Each axis is fitted alone. A view of 3000 by 500 in a window of 1280 by 720, with a
            // buffer of 2048 by 512 and d at 1, is drawn at 1280 by 500: a downscale of 2.34375
            // across and 1 down.
            drawn = {fit(size.X, pixels.X, sheet.X), fit(size.Y, pixels.Y, sheet.Y)};
        }
        worldDownscale_ = {static_cast<float>(std::max(1, size.X)) / static_cast<float>(drawn.X),
                           static_cast<float>(std::max(1, size.Y)) / static_cast<float>(drawn.Y)};
        worldSprite_ =
            SpriteFrame::CreateDefaultOffset(worldSheet_, Int2Pair::Zero, drawn, SpriteFrame::FullColourChannel, 1.0f);
        worldSize_ = size;
        worldPixels_ = pixels;
        worldView_ = IntRect::Empty;
    }
    worldBuffer_->Bind();
    IntRect view(position, size);
    if (view != worldView_) {
        worldBatch_->SetView(worldSheet_->Size(), worldDownscale_, position, depthMargin_);
        worldView_ = view;
    }
    renderState_ = WorldState;
}

void QuadBatchRenderer::BeginUI() {
    if (renderState_ == WorldState) {
        Flush();
        worldBuffer_->Unbind();
        float s = WindowScale();
        // At a scale of one the opaque stretch below covers every pixel of
        // the window's corner, the only part of the buffer ever read, so
        // clearing it first would be a pass over the buffer for nothing.
        if (s == 1.0f)
            screenBuffer_->BindUncleared();
        else
            screenBuffer_->Bind();
        // The window's size in whole interface units: 1280 pixels at a scale of 2 are 640. A width
        // of 1281 cannot be met exactly there, so scales other than 1 take the clearing Bind
        // above.
        float sw = static_cast<float>(SaturatingCast<int32_t>(static_cast<float>(screenSprite_->Bounds().Width) / s));
        float sh = static_cast<float>(SaturatingCast<int32_t>(static_cast<float>(-screenSprite_->Bounds().Height) / s));
        Float3Vector scale(sw / worldSprite_->Size().X, sh / worldSprite_->Size().Y, 1.0f);
        screenBatch_->SetBlitFlag(true);
        screenBatch_->DrawStretch(*worldSprite_, Float3Vector::Zero, scale);
        screenBatch_->SetBlitFlag(false);
    } else {
        PrepareScreenBuffer();
        screenBuffer_->Bind();
    }
    renderState_ = InterfaceState;
}

void QuadBatchRenderer::EndFrame(InputSink& inputHandler) {
    RequireState(InterfaceState, "EndFrame");
    ++framesEnded_;
    Flush();
    screenBuffer_->Unbind();
    float vw = static_cast<float>(screenVirtualSize_.X), vh = static_cast<float>(screenVirtualSize_.Y);
    // The view of vw by vh units now lies over the window. The sprite's height times its scale is
    // -vh, so the stretch runs from vh back to 0 and fills the view.
    Float3Vector scale(vw / screenSprite_->Size().X, -vh / screenSprite_->Size().Y, 1.0f);
    // Opaque, as blending over the window's cleared black made it: the
    // colours are the same either way, and a window with an alpha channel
    // must not let the desktop show through where the interface drew
    // translucent pixels without blending.
    screenBatch_->SetBlitFlag(true);
    screenBatch_->DrawStretch(*screenSprite_, Float3Vector(0, vh, 0), scale);
    screenBatch_->SetBlitFlag(false);
    // The state is still InterfaceState while input is pumped, so a handler that calls BeginWorld
    // here gets an InvalidOperationError.
    window_->PumpInput(inputHandler);
    context_->Present();
    lastFrameCounters_ = std::exchange(frameCounters_, {});
    renderState_ = IdleState;
}

void QuadBatchRenderer::EnableScreenBlitFlag() {
    RequireState(InterfaceState, "EnableScreenBlitFlag");
    // Vertices submitted before the switch must still be drawn with the old setting;
    // DisableScreenBlitFlag flushes for the same reason.
    Flush();
    screenBatch_->SetBlitFlag(true);
}

void QuadBatchRenderer::DisableScreenBlitFlag() {
    RequireState(InterfaceState, "DisableScreenBlitFlag");
    Flush();
    screenBatch_->SetBlitFlag(false);
}

void QuadBatchRenderer::SetCurrentBatch(FlushableBatch* batch) {
    if (batch == currentBatch_) return;
    // currentBatch_ still names the old batch while it flushes, so a nested call with that batch
    // returns at once and does not recurse.
    if (currentBatch_ != nullptr) currentBatch_->Flush();
    currentBatch_ = batch;
}

// 400 vertices make 100 quads, so 600 indices are drawn. count must not exceed batchSize_, as the
// vertex and index buffers were made for that many.
void QuadBatchRenderer::DrawQuadBatch(const VertexArray& vertices, ShaderApi& shader, int32_t count) {
    vertexBuffer_->SetData(vertices, count);
    DrawIndexed(*vertexBuffer_, *quadIndexBuffer_, shader, count / 4 * 6, 0);
}

void QuadBatchRenderer::DrawIndexed(VertexBufferApi& vertexBuffer, IndexBufferApi& indexBuffer, ShaderApi& shader,
                                    int32_t indexCount, int32_t start) {
    vertexBuffer.Bind();
    indexBuffer.Bind();
    // Applied after the vertex buffer is bound, because OpenGL attribute pointers refer to the
    // buffer bound at that moment.
    shader.ApplyAttributeLayout();
    context_->DrawElements(indexCount, start);
    ++frameCounters_.first;
    frameCounters_.second += indexCount / 3;
}

void QuadBatchRenderer::SetPalette(const PaletteBank& palette) {
    // The stored texture address is only compared, never read through, so it does not keep the
    // bank's texture alive.
    if (palette.ColourTexture().get() == lastPaletteTexture_ && palette.Rows() == paletteRows_) return;
    Flush();
    lastPaletteTexture_ = palette.ColourTexture().get();
    paletteRows_ = palette.Rows();
    screenBatch_->SetPalette(palette);
    worldBatch_->SetPalette(palette);
}

void QuadBatchRenderer::ApplyScissor(const IntRect& r) {
    if (renderState_ == WorldState) {
        // Every buffer pixel the rectangle touches.
        const Float2Vector d = worldDownscale_;
        auto low = [](int32_t v, float scale) {
            return SaturatingCast<int32_t>(std::floor(static_cast<float>(v) / scale));
        };
        auto high = [](int32_t v, float scale) {
            return SaturatingCast<int32_t>(std::ceil(static_cast<float>(v) / scale));
        };
        // Rounded outwards: with a downscale of 2.5, an x of 3 and a width of 4 run from 1.2 to
        // 2.8, so the rectangle covers buffer pixels 1 and 2, a width of 2.
        int32_t x = low(r.X, d.X), y = low(r.Y, d.Y);
        worldBuffer_->EnableScissor(IntRect(x, y, high(r.X + r.Width, d.X) - x, high(r.Y + r.Height, d.Y) - y));
    } else {
        context_->EnableScissor(r.X, r.Y, r.Width, r.Height);
    }
}

void QuadBatchRenderer::EnableScissor(const IntRect& rect) {
    // Each entry on the stack is already cut by those below it, so the top alone is what applies:
    // (0, 0, 100, 100) and then (50, 50, 100, 100) leaves (50, 50, 50, 50).
    IntRect r = scissorStack_.empty() ? rect : IntRect::Intersect(rect, scissorStack_.back());
    Flush();
    ApplyScissor(r);
    scissorStack_.push_back(r);
}

// The flush draws what was submitted under the inner rectangle before the outer one returns. A
// pair of calls has to lie within one pass, since renderState_ decides whether the world buffer or
// the context is switched.
void QuadBatchRenderer::DisableScissor() {
    if (scissorStack_.empty()) throw InvalidOperationError("Stack empty: no scissor rectangle is active.");
    scissorStack_.pop_back();
    Flush();
    if (!scissorStack_.empty())
        ApplyScissor(scissorStack_.back());
    else if (renderState_ == WorldState)
        worldBuffer_->DisableScissor();
    else
        context_->DisableScissor();
}

// Waiting vertices were submitted under the old depth setting and are drawn with it;
// DisableDepthBuffer and ClearDepthBuffer flush for the same reason.
void QuadBatchRenderer::EnableDepthBuffer() {
    Flush();
    context_->EnableDepthBuffer();
}

void QuadBatchRenderer::DisableDepthBuffer() {
    Flush();
    context_->DisableDepthBuffer();
}

void QuadBatchRenderer::ClearDepthBuffer() {
    Flush();
    context_->ClearDepthBuffer();
}

bool QuadBatchRenderer::WindowSuspended() const { return window_->IsSuspended(); }
float QuadBatchRenderer::WindowScale() const { return window_->PixelsPerUnit(); }
float QuadBatchRenderer::NativeWindowScale() const { return window_->PixelsPerPoint(); }
Int2Pair QuadBatchRenderer::WindowSize() const { return window_->PointSize(); }
Int2Pair QuadBatchRenderer::LayoutWindowSize() const { return window_->LogicalSize(); }
Int2Pair QuadBatchRenderer::WindowPixelSize() const { return window_->DrawableSize(); }
std::string QuadBatchRenderer::GlVersionText() const { return context_->GlVersionText(); }

std::unique_ptr<FrameBufferApi> QuadBatchRenderer::CreateFrameBuffer(Int2Pair size) {
    return context_->CreateFrameBuffer(size);
}

std::unique_ptr<ShaderApi> QuadBatchRenderer::CreateShader(const ShaderSourceSet& sources) {
    return context_->CreateShader(sources);
}

// The pixels are read back here on the calling thread; only the writing is left to the worker.
// Rows are as long as the buffer, not the window: a picture 1280 pixels wide in a buffer of 2048
// has a stride of 8192 bytes. Throws NullReferenceError while there is no screen buffer yet.
void QuadBatchRenderer::SaveScreenshot(const std::filesystem::path& path) {
    std::shared_ptr<TextureApi> texture = Required(screenBuffer_.get(), "screen buffer").Texture();
    std::vector<uint8_t> pixels = Required(texture.get(), "screen texture").GetData();
    int32_t width = screenSprite_->Bounds().Width;
    int32_t height = -screenSprite_->Bounds().Height;
    int32_t stride = screenSprite_->GetSheet()->Size().X * 4;
    screenshots_.Queue(std::move(pixels), path, width, height, stride);
}

void QuadBatchRenderer::WaitForScreenshots() { screenshots_.WaitUntilIdle(); }

// Copies from the read buffer bound at the time, so it belongs between BeginWorld and BeginUI. The
// same texture is returned each time, and a later capture overwrites the earlier one.
const std::shared_ptr<TextureApi>& QuadBatchRenderer::CaptureWorldTexture() {
    Required(worldSheet_.get(), "world sheet");
    Required(auxTexture_.get(), "auxiliary texture").CopyFromReadBuffer(IntRect(Int2Pair::Zero, worldSheet_->Size()));
    return auxTexture_;
}

// The font stays owned by fonts_, so the pointer must not be kept past the next successful
// InitializeFonts.
SpriteFont* QuadBatchRenderer::Font(std::string_view name) const {
    const std::unique_ptr<SpriteFont>* font = fonts_.Find(name);
    return font != nullptr ? font->get() : nullptr;
}

// A second call does nothing. The screenshot worker and the scale link are cut off first, so that
// neither reaches a renderer half taken down.
void QuadBatchRenderer::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    screenshots_.Stop();
    if (scaleLink_ != nullptr) scaleLink_->Renderer = nullptr;
    if (worldBuffer_ != nullptr) worldBuffer_->Dispose();
    if (screenBuffer_ != nullptr) screenBuffer_->Dispose();
    if (auxTexture_ != nullptr) auxTexture_->Dispose();
    if (vertexBuffer_ != nullptr) vertexBuffer_->Dispose();
    if (quadIndexBuffer_ != nullptr) quadIndexBuffer_->Dispose();
    if (fontSheetBuilder_ != nullptr) fontSheetBuilder_->Dispose();
    for (const auto& [name, font] : fonts_) font->Dispose();
    // The window goes last, because the buffers and textures above were made through its context.
    if (window_ != nullptr) window_->Dispose();
}

} // namespace Veltor
