/*
 * Wraps one OpenGL context made through SDL and turns drawing requests into GL calls on a single
 * thread. The constructor creates the context and lets go of it; BindToRenderThread must then run
 * on the thread that draws, before the first GL call, as it takes the context over and prepares
 * the entry points. Scissor, depth and blend settings live in the context, so each holds for later
 * draws until something changes it.
 */
#include "Veltor.Platforms.Default/Gl/GlDevice.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Diagnostics/PerfStats.h"
#include "Veltor.Game/Support/Diagnostics/PerfStatsScope.h"
#include "Veltor.Platforms.Default/DisplayLossWatch.h"
#include "Veltor.Platforms.Default/Gl/GlDeviceWindow.h"
#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"
#include "Veltor.Platforms.Default/Gl/GlFrameBuffer.h"
#include "Veltor.Platforms.Default/Gl/GlIndexBuffer.h"
#include "Veltor.Platforms.Default/Gl/GlShader.h"
#include "Veltor.Platforms.Default/Gl/GlTexture.h"
#include "Veltor.Platforms.Default/Gl/GlVertexBuffer.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Platforms {

// A context can be current on only one thread at a time, so the call with a null context must
// release it here, or the render thread could not bind it.
GlDevice::GlDevice(GlDeviceWindow& window) : window_(window) {
    context_ = SDL_GL_CreateContext(window_.WindowHandle());
    // The context is made current on this thread; the rendering thread takes
    // it over in BindToRenderThread.
    if (context_ == nullptr || SDL_GL_MakeCurrent(window_.WindowHandle(), nullptr) < 0)
        throw InvalidOperationError(fmt::format(
            "Could not create the OpenGL context: {}. Check that the graphics driver is installed.", SDL_GetError()));
}

GlDevice::~GlDevice() { context_ = nullptr; }

void GlDevice::BindToRenderThread() {
    AdoptCurrentThread();
    if (SDL_GL_MakeCurrent(window_.WindowHandle(), context_) < 0)
        throw InvalidOperationError(fmt::format(
            "Could not make the OpenGL context current on the render thread: {}. Check that the graphics driver is "
            "installed.",
            SDL_GetError()));
    // Needs a current context, so it follows MakeCurrent, and it must come before the first use of
    // Gl below.
    GlEntryPoints::Initialize();
    // A core profile context cannot draw without a bound vertex array object; this one stays
    // bound, as this class binds no other.
    GLuint vertexArray = 0;
    GlEntryPoints::Gl.glGenVertexArrays(1, &vertexArray);
    GlEntryPoints::Gl.glBindVertexArray(vertexArray);
}

std::string GlDevice::GlVersionText() { return GlEntryPoints::VersionText; }

void GlDevice::Clear() {
    CheckThread();
    // Opaque black, set at each call because the clear colour is context state that other code may
    // have changed.
    GlEntryPoints::Gl.glClearColor(0, 0, 0, 1);
    GlEntryPoints::Gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlDevice::ClearDepthBuffer() {
    CheckThread();
    GlEntryPoints::Gl.glClear(GL_DEPTH_BUFFER_BIT);
}

void GlDevice::EnableDepthBuffer() {
    CheckThread();
    GlEntryPoints::Gl.glClear(GL_DEPTH_BUFFER_BIT);
    GlEntryPoints::Gl.glEnable(GL_DEPTH_TEST);
    // Equal depths pass, so of two fragments at the same depth the one drawn later wins.
    GlEntryPoints::Gl.glDepthFunc(GL_LEQUAL);
}

void GlDevice::DisableDepthBuffer() {
    CheckThread();
    GlEntryPoints::Gl.glDisable(GL_DEPTH_TEST);
}

std::unique_ptr<FrameBufferApi> GlDevice::CreateFrameBuffer(Int2Pair size) {
    return CreateFrameBuffer(size, ArgbColor(0));
}

std::unique_ptr<FrameBufferApi> GlDevice::CreateFrameBuffer(Int2Pair size, ArgbColor clearColour) {
    CheckThread();
    // Before the texture exists, so a bad size touches no GL state.
    GlFrameBuffer::CheckSize(size);
    return CreateFrameBuffer(size, CreateTexture(), clearColour);
}

std::unique_ptr<FrameBufferApi> GlDevice::CreateFrameBuffer(Int2Pair size, std::shared_ptr<TextureApi> texture,
                                                            ArgbColor clearColour) {
    CheckThread();
    return std::make_unique<GlFrameBuffer>(size, std::move(texture), clearColour);
}

std::unique_ptr<ShaderApi> GlDevice::CreateShader(const ShaderSourceSet& sources) {
    CheckThread();
    return std::make_unique<GlShader>(sources);
}

std::shared_ptr<TextureApi> GlDevice::CreateTexture() {
    CheckThread();
    return std::make_shared<GlTexture>();
}

std::unique_ptr<VertexBufferApi> GlDevice::CreateVertexBuffer(int32_t vertexSize, int32_t length) {
    CheckThread();
    return std::make_unique<GlVertexBuffer>(vertexSize, length);
}

std::unique_ptr<IndexBufferApi> GlDevice::CreateIndexBuffer(std::span<const uint32_t> indices) {
    CheckThread();
    return std::make_unique<GlIndexBuffer>(indices);
}

VertexArray GlDevice::RentArray(int32_t vertexSize, int32_t length) {
    CheckThread();
    return VertexArray(vertexSize, length);
}

void GlDevice::EnableScissor(int32_t x, int32_t y, int32_t width, int32_t height) {
    CheckThread();
    // GL rejects a negative size and would keep the previous box; a size of 0 lets nothing
    // through.
    width = std::max(width, 0);
    height = std::max(height, 0);
    // glScissor counts in drawable pixels, the arguments in logical units. At 2 pixels per unit, x
    // 10 and width 100 become 20 and 200; when both sizes agree the values pass unscaled.
    if (window_.LogicalSize() != window_.DrawableSize()) {
        float scale = window_.PixelsPerUnit();
        x = RoundToInteger<int32_t>(static_cast<float>(x) * scale);
        y = RoundToInteger<int32_t>(static_cast<float>(y) * scale);
        width = RoundToInteger<int32_t>(static_cast<float>(width) * scale);
        height = RoundToInteger<int32_t>(static_cast<float>(height) * scale);
    }
    GlEntryPoints::Gl.glScissor(x, y, width, height);
    GlEntryPoints::Gl.glEnable(GL_SCISSOR_TEST);
}

void GlDevice::DisableScissor() {
    CheckThread();
    GlEntryPoints::Gl.glDisable(GL_SCISSOR_TEST);
}

GLenum GlDevice::PrimitiveMode(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::Points: return GL_POINTS;
    case PrimitiveKind::Lines: return GL_LINES;
    case PrimitiveKind::Triangles: return GL_TRIANGLES;
    }
    throw ArgumentOutOfRangeError("kind",
                                  fmt::format("Primitive kind {} cannot be drawn.", static_cast<int32_t>(kind)));
}

void GlDevice::DrawPrimitives(PrimitiveKind kind, int32_t first, int32_t count) {
    CheckThread();
    PerfStatsScope scope = PerfStats::Shared().Begin(DrawStatsName);
    // The count is in vertices, not primitives: two separate triangles take 6.
    GlEntryPoints::Gl.glDrawArrays(PrimitiveMode(kind), first, count);
}

void GlDevice::DrawElements(int32_t count, int32_t offset) {
    CheckThread();
    PerfStatsScope scope = PerfStats::Shared().Begin(DrawStatsName);
    // With an index buffer bound, GL reads this pointer as a byte offset into it. Indices are 4
    // bytes wide, so starting at the seventh index takes an offset of 24.
    GlEntryPoints::Gl.glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                     reinterpret_cast<const void*>(static_cast<intptr_t>(offset)));
}

void GlDevice::Present() {
    CheckThread();
    PerfStatsScope scope = PerfStats::Shared().Begin(PresentStatsName);
    // Nothing can be shown on a lost display; a swap there could only fail
    // again (or wait on a connection that will never answer).
    if (DisplayLossWatch::Lost()) return;
    // SDL reports a failed swap only through its error text, which is the
    // calling thread's own.
    SDL_ClearError();
    SDL_GL_SwapWindow(window_.WindowHandle());
    // Any error text counts as a failure. A good swap resets the count, so two failures and then a
    // success report nothing, while three failures in a row report the loss.
    DisplayLossWatch::NoteSwap(SDL_GetError()[0] != '\0');
}

void GlDevice::SetBlendMode(BlendKind mode) {
    CheckThread();
    const GlFunctions& gl = GlEntryPoints::Gl;
    // Undoes the reversed equation Subtractive leaves behind; without this a following Additive
    // would still subtract.
    gl.glBlendEquation(GL_FUNC_ADD);
    auto blend = [&](GLenum source, GLenum destination) {
        gl.glEnable(GL_BLEND);
        gl.glBlendFunc(source, destination);
    };
    switch (mode) {
    case BlendKind::None: gl.glDisable(GL_BLEND); break;
    case BlendKind::PremultipliedAlpha: blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendKind::Additive: blend(GL_ONE, GL_ONE); break;
    case BlendKind::Subtractive:
        blend(GL_ONE, GL_ONE);
        // Colour becomes destination minus source while alpha is still added: destination 0.8 and
        // source 0.3 give 0.5. This must follow the reset to GL_FUNC_ADD above.
        gl.glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
        break;
    case BlendKind::MultiplyAlpha: blend(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendKind::Multiply: blend(GL_ZERO, GL_SRC_COLOR); break;
    // Source times destination is summed twice, so a source of 0.5 changes nothing: 0.5 x 0.8 +
    // 0.8 x 0.5 = 0.8. Brighter sources lighten, darker ones darken.
    case BlendKind::DoubleMultiply: blend(GL_DST_COLOR, GL_SRC_COLOR); break;
    case BlendKind::MultiplyAdd: blend(GL_DST_COLOR, GL_ONE); break;
    case BlendKind::SourceColour: blend(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR); break;
    case BlendKind::DestinationColour: blend(GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR); break;
    default: break; // blending and factors keep their state
    }
}

void GlDevice::SetVerticalSync(bool enabled) {
    CheckThread();
    // The interval applies to the context current on the calling thread, so BindToRenderThread
    // must have run first.
    SDL_GL_SetSwapInterval(enabled ? 1 : 0);
}

void GlDevice::Dispose() { context_ = nullptr; }

} // namespace Veltor::Platforms
