#pragma once

// An off-screen render target: a GL framebuffer whose colour attachment is a
// texture and whose depth attachment is a renderbuffer of the same size.
// Binding starts from a colour cleared to its clear colour (BindUncleared
// keeps it), and from a cleared depth buffer while depth testing is on
// (the device clears it where it turns the test on). Unbinding returns
// drawing to the view's drawable and its viewport.

#include "Veltor.Platforms.Default/Gl/GlHeaders.h"
#include "Veltor.Platforms.Default/OwnerThreadGuard.h"
#include "Veltor.Game/Platform/FrameBufferApi.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <array>
#include <memory>

namespace Veltor::Platforms {

class GlFrameBuffer final : public FrameBufferApi, public OwnerThreadGuard {
public:
    // The target owns texture and disposes it with itself. A width or
    // height neither 0 nor a power of two raises before any GL call; an
    // incomplete framebuffer logs the whole GL description and raises,
    // leaving its GL objects in place.
    GlFrameBuffer(Int2Pair size, std::shared_ptr<TextureApi> texture, ArgbColor clearColour);

    // The current GL viewport (x, y, width, height).
    static std::array<GLint, 4> GetViewport();

    void Bind() override;
    void BindUncleared() override;
    // InvalidOperationError while the scissor is enabled on this target.
    void Unbind() override;
    // In target pixels, never scaled; negative sizes become 0.
    void EnableScissor(const IntRect& rect) override;
    void DisableScissor() override;
    std::shared_ptr<TextureApi> Texture() override;
    // Once: the texture, the framebuffer and the depth buffer; no thread check.
    void Dispose() override;

    Int2Pair Size() const { return size_; }

    // Raises unless width and height are each 0 or a power of two.
    static void CheckSize(Int2Pair size);

private:
    std::shared_ptr<TextureApi> texture_;
    std::array<GLint, 4> savedViewport_{};
    Int2Pair size_;
    ArgbColor clearColour_;
    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
    bool disposed_ = false;
    bool scissorEnabled_ = false;
};

} // namespace Veltor::Platforms
