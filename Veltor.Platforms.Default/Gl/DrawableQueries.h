#pragma once

// The drawable queries of the GL layer, under the fixed unmangled names the
// other layers link against. They answer from the GL context current on the
// calling thread (SDL's): without one, framebuffer 0 and size (0, 0).

#include <cstdint>

extern "C" {

// The framebuffer name of the current drawable, or 0 without a current
// context.
int32_t Veltor_iOS_GetDrawableFramebuffer(void);

// Writes the current drawable's pixel size where a pointer is given (either
// may be null); 0 without a current context.
void Veltor_iOS_GetDrawableSize(int32_t* width, int32_t* height);

} // extern "C"

namespace Veltor::Platforms {

// The name Veltor_iOS_GetDrawableFramebuffer answers while a context is
// current. On Linux SDL's drawable is GL's default framebuffer, so it is 0
// unless a test puts a framebuffer of its own in the drawable's place.
void SetDrawableFramebufferName(uint32_t name);

} // namespace Veltor::Platforms
