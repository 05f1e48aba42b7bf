/*
 * Opens hidden SDL windows, and GL contexts on them, for one of two GL profiles, and undoes each
 * step in reverse order on destruction. A failed step raises std::runtime_error with SDL's text.
 */
#include "GlTestWindow.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace Veltor::Platforms::Testing {

namespace {

// Counted by SDL: video stops when the last holder lets it go.
void HoldVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(fmt::format("SDL video did not start: {}", SDL_GetError()));
}

} // namespace

GlTestWindow::GlTestWindow(GlTestProfile profile, Int2Pair size) {
    HoldVideo();
    // GL attributes are global to SDL and would otherwise carry over from an earlier window. They
    // have to be set before SDL_CreateWindow, which reads them.
    SDL_GL_ResetAttributes();
    if (profile == GlTestProfile::Es3) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    window_ = SDL_CreateWindow("gl test", 0, 0, size.X, size.Y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        // Copied first, since the clean-up below may change SDL's error text. The destructor
        // doesn't run when a constructor throws, so the hold on video is released here.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(fmt::format("No test window: {}", error));
    }
}

GlTestWindow::~GlTestWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GlTestContext::GlTestContext(GlTestProfile profile) : window_(profile) {
    context_ = SDL_GL_CreateContext(window_.Handle());
    if (context_ == nullptr) throw std::runtime_error(fmt::format("No test GL context: {}", SDL_GetError()));
    SDL_GL_MakeCurrent(window_.Handle(), context_);
}

GlTestContext::~GlTestContext() {
    // The context is released and deleted here, before the member window_ destroys the window it
    // belongs to.
    SDL_GL_MakeCurrent(window_.Handle(), nullptr);
    SDL_GL_DeleteContext(context_);
}

} // namespace Veltor::Platforms::Testing
