#pragma once

#include "Veltor.Game/Primitives/IntRect.h"

#include <memory>

namespace Veltor {

class TextureApi;

// An off-screen render target with a colour texture (and depth). Bind
// redirects drawing into it and clears its colour to its clear colour (the
// depth buffer is cleared where depth testing is turned on); Unbind
// returns drawing to the window's drawable.
class FrameBufferApi {
public:
    virtual ~FrameBufferApi() = default;
    virtual void Bind() = 0;
    // Binds without clearing, for a caller that covers every pixel it will
    // read with opaque drawing: on a software renderer a clear is a pass
    // over the whole target. Clearing anyway is a valid implementation.
    virtual void BindUncleared() { Bind(); }
    virtual void Unbind() = 0;
    virtual void EnableScissor(const IntRect& rect) = 0;
    virtual void DisableScissor() = 0;
    virtual std::shared_ptr<TextureApi> Texture() = 0;
    virtual void Dispose() = 0;
};

} // namespace Veltor
