/*
 * Keeps one table of callable hooks and sends each settings query or command through it. The table
 * is built from the defaults on first use and can be swapped whole; a swap hands back the previous
 * table, so a caller can put it back later. The default hooks look up the current renderer's
 * window each time they run, so they follow a renderer that is installed or replaced after the
 * table was built.
 */
#include "Veltor.Mods.Common/UI/Settings/SettingsPlatform.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Platform/WindowApi.h"

#include <utility>

namespace Veltor::Common {

namespace SettingsPlatformDetail {

// Null when no renderer is current, so a caller must test the result before using it.
WindowApi* RendererWindow() noexcept {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    return renderer != nullptr ? &renderer->Window() : nullptr;
}

// The game thread alone reads and replaces them.
SettingsPlatform::Hooks& CurrentHooks() {
    // Built at the first call, so the table does not depend on the order in which other statics
    // are initialised.
    static SettingsPlatform::Hooks hooks = SettingsPlatform::Hooks::Defaults();
    return hooks;
}

} // namespace SettingsPlatformDetail

SettingsPlatform::Hooks SettingsPlatform::Hooks::Defaults() {
    using SettingsPlatformDetail::RendererWindow;
    Hooks hooks;
    hooks.ScreenSize = [] {
        const WindowApi* window = RendererWindow();
        return window != nullptr ? window->PointSize() : Int2Pair{};
    };
    hooks.DisplayCount = [] {
        const WindowApi* window = RendererWindow();
        return window != nullptr ? window->NumberOfDisplays() : 1;
    };
    hooks.RendererKinds = [] {
        const WindowApi* window = RendererWindow();
        return window != nullptr ? window->UsableGlApis() : std::vector<int32_t>{};
    };
    hooks.SetVerticalSync = [](bool enabled) {
        if (WindowApi* window = RendererWindow()) window->GraphicsContext().SetVerticalSync(enabled);
    };
    hooks.ConfinePointer = [] {
        if (WindowApi* window = RendererWindow()) window->ConfinePointer();
    };
    hooks.FreePointer = [] {
        if (WindowApi* window = RendererWindow()) window->FreePointer();
    };
    hooks.ResizeWindow = [](Int2Pair size) {
        // The null test comes first: without a window the result is false and no resize is tried.
        WindowApi* window = RendererWindow();
        return window != nullptr && window->SetWindowSize(size);
    };
    return hooks;
}

SettingsPlatform::Hooks SettingsPlatform::Replace(Hooks hooks) {
    // Gaps are filled before the exchange because the forwarding methods below call their hook
    // untested, and calling an empty std::function throws std::bad_function_call. A table with
    // only DisplayCount set keeps that one and takes the other six from the defaults, not from the
    // table in use until now.
    Hooks defaults = Hooks::Defaults();
    if (!hooks.ScreenSize) hooks.ScreenSize = std::move(defaults.ScreenSize);
    if (!hooks.DisplayCount) hooks.DisplayCount = std::move(defaults.DisplayCount);
    if (!hooks.RendererKinds) hooks.RendererKinds = std::move(defaults.RendererKinds);
    if (!hooks.SetVerticalSync) hooks.SetVerticalSync = std::move(defaults.SetVerticalSync);
    if (!hooks.ConfinePointer) hooks.ConfinePointer = std::move(defaults.ConfinePointer);
    if (!hooks.FreePointer) hooks.FreePointer = std::move(defaults.FreePointer);
    if (!hooks.ResizeWindow) hooks.ResizeWindow = std::move(defaults.ResizeWindow);
    return std::exchange(SettingsPlatformDetail::CurrentHooks(), std::move(hooks));
}

Int2Pair SettingsPlatform::ScreenSize() { return SettingsPlatformDetail::CurrentHooks().ScreenSize(); }
int32_t SettingsPlatform::DisplayCount() { return SettingsPlatformDetail::CurrentHooks().DisplayCount(); }
std::vector<int32_t> SettingsPlatform::RendererKinds() {
    return SettingsPlatformDetail::CurrentHooks().RendererKinds();
}
void SettingsPlatform::SetVerticalSync(bool enabled) {
    SettingsPlatformDetail::CurrentHooks().SetVerticalSync(enabled);
}
void SettingsPlatform::ConfinePointer() { SettingsPlatformDetail::CurrentHooks().ConfinePointer(); }
void SettingsPlatform::FreePointer() { SettingsPlatformDetail::CurrentHooks().FreePointer(); }
bool SettingsPlatform::ResizeWindow(Int2Pair size) { return SettingsPlatformDetail::CurrentHooks().ResizeWindow(size); }

} // namespace Veltor::Common
