/*
 * Answers from SDL's current context at each call, and keeps one process-wide framebuffer name
 * that can be set at any time but is given out only while a context is current.
 */
#include "Veltor.Platforms.Default/Gl/DrawableQueries.h"

#include <SDL.h>

#include <atomic>

namespace {

std::atomic<uint32_t> drawableFramebuffer{0};

} // namespace

extern "C" {

int32_t Veltor_iOS_GetDrawableFramebuffer(void) {
    if (SDL_GL_GetCurrentContext() == nullptr) return 0;
    return static_cast<int32_t>(drawableFramebuffer.load());
}

void Veltor_iOS_GetDrawableSize(int32_t* width, int32_t* height) {
    // Both stay 0 without a current window, so the outputs are still written then.
    int w = 0;
    int h = 0;
    if (SDL_GL_GetCurrentContext() != nullptr) {
        if (SDL_Window* window = SDL_GL_GetCurrentWindow(); window != nullptr) SDL_GL_GetDrawableSize(window, &w, &h);
    }
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
}

} // extern "C"

namespace Veltor::Platforms {

void SetDrawableFramebufferName(uint32_t name) { drawableFramebuffer.store(name); }

} // namespace Veltor::Platforms
