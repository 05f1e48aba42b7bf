/*
 * Sets up an off-screen colour and depth target and switches drawing onto it and back. Bind is
 * BindUncleared plus a clear; BindUncleared records the viewport in force, and Unbind restores it,
 * so the calls belong in pairs. The scissor flag links the rest: Unbind refuses to run until
 * DisableScissor has cleared it.
 */
#include "Veltor.Platforms.Default/Gl/GlFrameBuffer.h"

#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"
#include "Veltor.Platforms.Default/Gl/GlTexture.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Support/Diagnostics/CallStackText.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltor::Platforms {

void GlFrameBuffer::CheckSize(Int2Pair size) {
    // 64x0 passes; 64x48 raises, because 48 & 47 leaves 32 instead of 0.
    if (GlTexture::IsZeroOrPowerOfTwo(size.X) && GlTexture::IsZeroOrPowerOfTwo(size.Y)) return;
    throw ArgumentError(fmt::format("A frame buffer of {}x{} is not supported: width and height must each be 0 or a "
                                    "power of two.",
                                    size.X, size.Y));
}

GlFrameBuffer::GlFrameBuffer(Int2Pair size, std::shared_ptr<TextureApi> texture, ArgbColor clearColour)
    : texture_(std::move(texture)), size_(size), clearColour_(clearColour) {
    CheckSize(size);
    // The parameter was moved from in the initialiser list and is null by now, so the check has to
    // read the member.
    if (texture_ == nullptr) throw ArgumentNullError("texture");
    const GlFunctions& gl = GlEntryPoints::Gl;
    gl.glGenFramebuffers(1, &framebuffer_);
    GlEntryPoints::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);

    // Gives the texture storage of the target's size; an attachment without storage would leave
    // the framebuffer incomplete.
    texture_->SetEmpty(size.X, size.Y);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->GlName(), 0);

    gl.glGenRenderbuffers(1, &depth_);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // ES 3 accepts only sized formats for a renderbuffer, while desktop GL takes the unsized one
    // and picks the depth itself.
    GLenum depthFormat = GlEntryPoints::ApiKind == GlApiKind::Es3 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT;
    gl.glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, size.X, size.Y);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);

    // A width or height of 0 passes CheckSize but ends here, since GL counts an empty attachment
    // as incomplete.
    GLenum status = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        GlEntryPoints::BindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    GlEntryPoints::DumpGraphicsInfo(fmt::format("A {}x{} frame buffer is incomplete: status {}.\n{}", size.X, size.Y,
                                                status, CurrentCallStackText()));
    throw InvalidOperationError("The graphics driver could not complete a frame buffer.");
}

std::array<GLint, 4> GlFrameBuffer::GetViewport() {
    std::array<GLint, 4> viewport{};
    GlEntryPoints::Gl.glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

void GlFrameBuffer::Bind() {
    BindUncleared();
    const GlFunctions& gl = GlEntryPoints::Gl;
    // Channels are scaled from 0..255 to GL's 0..1, so 51 becomes 0.2.
    gl.glClearColor(clearColour_.R() / 255.0f, clearColour_.G() / 255.0f, clearColour_.B() / 255.0f,
                    clearColour_.A() / 255.0f);
    // The depth too only while depth testing is on: GL neither reads nor
    // writes depth while it is off, and GlDevice::EnableDepthBuffer clears
    // it when it turns the test on. Clearing it every time would cost a
    // second pass over the whole target on a software renderer.
    gl.glClear(gl.glIsEnabled(GL_DEPTH_TEST) != GL_FALSE ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                                                         : GL_COLOR_BUFFER_BIT);
}

void GlFrameBuffer::BindUncleared() {
    CheckThread();
    const GlFunctions& gl = GlEntryPoints::Gl;
    // Must run before glViewport below overwrites the value. There is one slot, so a second bind
    // without Unbind would save the target's own viewport.
    savedViewport_ = GetViewport();
    gl.glFlush();
    GlEntryPoints::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.glViewport(0, 0, size_.X, size_.Y);
}

void GlFrameBuffer::Unbind() {
    // The scissor test is context state and would go on clipping the next target. Raising first
    // leaves this one bound.
    if (scissorEnabled_) throw InvalidOperationError("A frame buffer cannot be unbound while its scissor is enabled.");
    CheckThread();
    const GlFunctions& gl = GlEntryPoints::Gl;
    gl.glFlush();
    GlEntryPoints::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // An empty saved viewport, which is also the initial value, has nothing to restore.
    if (savedViewport_[2] == 0 && savedViewport_[3] == 0)
        GlEntryPoints::SetDefaultViewport();
    else
        gl.glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
}

void GlFrameBuffer::EnableScissor(const IntRect& rect) {
    CheckThread();
    // GL rejects negative sizes and would keep the old box; 0 clips everything instead.
    GlEntryPoints::Gl.glScissor(rect.X, rect.Y, std::max(rect.Width, 0), std::max(rect.Height, 0));
    GlEntryPoints::Gl.glEnable(GL_SCISSOR_TEST);
    scissorEnabled_ = true;
}

void GlFrameBuffer::DisableScissor() {
    CheckThread();
    GlEntryPoints::Gl.glDisable(GL_SCISSOR_TEST);
    scissorEnabled_ = false;
}

std::shared_ptr<TextureApi> GlFrameBuffer::Texture() {
    CheckThread();
    return texture_;
}

void GlFrameBuffer::Dispose() {
    if (std::exchange(disposed_, true)) return;
    // Texture() hands out this same object, so other holders see it disposed too.
    texture_->Dispose();
    GlEntryPoints::Gl.glDeleteFramebuffers(1, &framebuffer_);
    GlEntryPoints::Gl.glDeleteRenderbuffers(1, &depth_);
}

} // namespace Veltor::Platforms
