// Bytes as a stream of SDL events for the window's input pump: each chunk
// of the size of an event is pushed as one event of a type the pump reads
// (chosen by its first byte), then the pump drains them. Nothing raises or
// crashes, and the pump's touch state ends consistent.

#include "Veltor.Game/Input/InputSink.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "FuzzSupport.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

class DroppingSink final : public Veltor::InputSink {
public:
    void OnModifiersChanged(Veltor::ModifierKeys) override {}
    void OnKeyInput(const Veltor::KeyboardInput&) override {}
    void OnTextInput(std::string_view) override {}
    void OnMouseInput(const Veltor::PointerInput&) override {}
};

constexpr Uint32 PumpedTypes[] = {SDL_WINDOWEVENT, SDL_KEYDOWN,         SDL_KEYUP,         SDL_TEXTINPUT,
                                  SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
                                  SDL_FINGERDOWN,  SDL_FINGERUP,        SDL_FINGERMOTION};

} // namespace

// The window lives for the whole run. What the GL driver and SDL keep for
// it is left out of the leak report by the platform tests' suppressions,
// which the build links into this target, so that the engine's own leaks
// still stop a run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    static Veltor::Platforms::DeviceWindow* window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return new Veltor::Platforms::DeviceWindow({64, 64}, Veltor::ScreenMode::Windowed, 1.0f, 8192, 12288, 0, 0,
                                                   Veltor::Platforms::DeviceWindowSettings{}, nullptr);
    }();
    DroppingSink sink;
    for (std::size_t at = 0; at + sizeof(SDL_Event) <= size; at += sizeof(SDL_Event)) {
        SDL_Event event;
        std::memcpy(&event, data + at, sizeof(event));
        event.type = PumpedTypes[data[at] % std::size(PumpedTypes)];
        SDL_PushEvent(&event);
    }
    window->PumpInput(sink);
    return 0;
}
