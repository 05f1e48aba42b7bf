// The window's input pump: one pass over 10 000 pushed events (motions,
// presses, keys and text), against draining the same events with
// SDL_PollEvent alone. The window is the offscreen video driver's.

#include "Veltor.Game/Input/InputSink.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace InputPumpBench {

using namespace Veltor;
using namespace Veltor::Platforms;

// The four kinds take turns in PushEvents, which makes 2500 events of each.
constexpr int Events = 10'000;

// Does as little as it can per call, so that the time measured is the pump's own. Modifier changes
// are accepted but not counted.
class CountingSink final : public InputSink {
public:
    void OnModifiersChanged(ModifierKeys) override {}
    void OnKeyInput(const KeyboardInput&) override { ++Count; }
    void OnTextInput(std::string_view) override { ++Count; }
    void OnMouseInput(const PointerInput&) override { ++Count; }
    int64_t Count = 0;
};

// Each run opens its own window and closes it again, so that its GL
// context does not outlive the run into another benchmark's.
std::unique_ptr<DeviceWindow> MakeWindow() {
    // The last argument, 0, leaves a value already set in the environment in force. This has to
    // run before the window is made, because SDL reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return std::make_unique<DeviceWindow>(Int2Pair(64, 64), ScreenMode::Windowed, 1.0f, 8192, 12288, 0, 0,
                                          DeviceWindowSettings{}, nullptr);
}

void PushEvents() {
    for (int i = 0; i < Events; ++i) {
        // Zeroed for each event, so fields the chosen case does not set hold nothing left over
        // from the one before.
        SDL_Event event{};
        switch (i % 4) {
        case 0:
            event.type = SDL_MOUSEMOTION;
            event.motion.x = i % 64;
            event.motion.y = i % 48;
            event.motion.xrel = 1;
            break;
        case 1:
            // Dividing by 4 numbers the rounds, and their parity alternates press and release: i =
            // 1 is round 0, a press, and i = 5 is round 1, a release. The keys below follow the
            // same pattern.
            event.type = (i / 4) % 2 == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = i % 64;
            break;
        case 2:
            event.type = (i / 4) % 2 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.keysym.sym = SDLK_a + (i % 26);
            break;
        default:
            event.type = SDL_TEXTINPUT;
            std::strcpy(event.text.text, "a");
            break;
        }
        SDL_PushEvent(&event);
    }
}

void InputPump_Ours(benchmark::State& state) {
    const std::unique_ptr<DeviceWindow> window = MakeWindow();
    CountingSink sink;
    for (auto _ : state) {
        // Each pass empties the queue, so it must be filled again before the next one; the clock
        // stands still meanwhile.
        state.PauseTiming();
        PushEvents();
        state.ResumeTiming();
        window->PumpInput(sink);
    }
    benchmark::DoNotOptimize(sink.Count);
    // Counts the events pushed, not the calls the sink received, so both benchmarks share one
    // basis.
    state.SetItemsProcessed(state.iterations() * Events);
}

void InputPump_Reference(benchmark::State& state) {
    // The loop does not use the window, but it keeps SDL's video part running under the same
    // conditions as in the other benchmark.
    const std::unique_ptr<DeviceWindow> window = MakeWindow();
    int64_t drained = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PushEvents();
        state.ResumeTiming();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) ++drained;
    }
    benchmark::DoNotOptimize(drained);
    state.SetItemsProcessed(state.iterations() * Events);
}

BENCHMARK(InputPump_Ours)->Name("InputPump/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(InputPump_Reference)->Name("InputPump/Reference")->Unit(benchmark::kMicrosecond);

} // namespace InputPumpBench
