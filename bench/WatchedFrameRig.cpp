/*
 * Sets up a window, an installed batch renderer and a world target once, then draws frames of a
 * world through them, whole or terrain only. MakePresenter has to come before the draw methods,
 * because they work through the pointer it stores. The caller owns that presenter and must keep it
 * alive while drawing. TimeFrames runs either kind of draw and waits for the renderer before it
 * stops the clock, so queued work is counted too.
 */
#include "WatchedFrameRig.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Input/WidgetRootInput.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Presentation/RendererPaletteBank.h"
#include "Veltor.Game/Presentation/RendererWorldTarget.h"
#include "Veltor.Game/Presentation/TerrainLayer.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace VeltorBench {

using namespace Veltor;

namespace {

// Takes no input: each handler answers false. It exists to give the suspended input handler the
// widget root it is built on.
class NoWidgets final : public WidgetRootInput {
public:
    bool HandleMouseInput(const PointerInput&) override { return false; }
    bool HandleKeyInput(const KeyboardInput&) override { return false; }
    bool HandleTextInput(std::string_view) override { return false; }
};

GraphicsSettings WindowSettings() {
    GraphicsSettings graphics;
    graphics.Mode = 0;
    graphics.WindowWidth = 1024;
    graphics.WindowHeight = 768;
    // With vertical sync on, a frame could wait for the display, and the time would show the
    // refresh rate more than the drawing.
    graphics.VSync = false;
    graphics.GlProfile = Platforms::DeviceWindow::ProfileEs3;
    return graphics;
}

} // namespace

// Members are built from top to bottom, and the order matters: the renderer needs Platform, Target
// needs the renderer, and Input needs Widgets.
struct WatchedFrameRig::Parts {
    Platforms::PlatformService Platform;
    // Install takes over the renderer and hands back a reference, so destroying Parts does not
    // destroy it; the rig's destructor uninstalls it while the other members still exist.
    QuadBatchRenderer& Renderer =
        QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(Platform, WindowSettings()));
    RendererWorldTarget Target{Renderer};
    ViewSizeDefaults ViewSettings;
    GraphicsSettings PresenterSettings;
    NoWidgets Widgets;
    SuspendedInputHandler Input{Widgets};
    // Does not own the presenter. It is null until MakePresenter has run, and a later call
    // replaces it.
    WorldRenderer* Presenter = nullptr;
};

WatchedFrameRig::WatchedFrameRig() : parts_(std::make_unique<Parts>()) {}

// The renderer goes before the window's platform and the target that draw
// through it.
WatchedFrameRig::~WatchedFrameRig() { QuadBatchRenderer::Uninstall(); }

std::unique_ptr<WorldRenderer> WatchedFrameRig::MakePresenter(std::unique_ptr<SimulationWorld> world) {
    auto made = std::make_unique<WorldRenderer>(std::move(world), parts_->Target, parts_->ViewSettings,
                                                parts_->PresenterSettings, std::make_unique<RendererPaletteBank>());
    // Returning the unique_ptr moves ownership but not the object, so this pointer stays good for
    // as long as the caller keeps the presenter.
    parts_->Presenter = made.get();
    return made;
}

WorldRenderer& WatchedFrameRig::Presenter() { return *parts_->Presenter; }

QuadBatchRenderer& WatchedFrameRig::Renderer() { return parts_->Renderer; }

int64_t WatchedFrameRig::DrawWhole() {
    WorldRenderer& presenter = *parts_->Presenter;
    QuadBatchRenderer& renderer = parts_->Renderer;
    presenter.BeginFrameHooks();
    presenter.TickRender();
    presenter.PrepareRenderables();
    // Counted after the preparation and before the draw, as the sum of three lists: 300, 20 and 5
    // entries would give 325.
    const auto items =
        static_cast<int64_t>(presenter.WorldRenderables().size() + presenter.OverlayRenderables().size() +
                             presenter.ScreenRenderables().size());
    renderer.ResizeWorldBuffer(presenter.Viewport().ViewSize());
    presenter.Draw();
    renderer.BeginUI();
    presenter.DrawScreenSpace();
    renderer.EndFrame(parts_->Input);
    presenter.EndFrameHooks();
    return items;
}

// Leaves out the hooks, the render tick and the renderables, and so opens the world pass itself.
// The position and size come from the presenter's viewport, the terrain from the world passed in.
void WatchedFrameRig::DrawTerrainOnly(SimulationWorld& world) {
    WorldRenderer& presenter = *parts_->Presenter;
    QuadBatchRenderer& renderer = parts_->Renderer;
    Viewport& view = presenter.Viewport();
    TerrainLayer* terrain = world.WorldEntity()->GetOrDefault<TerrainLayer>();
    renderer.ResizeWorldBuffer(view.ViewSize());
    renderer.BeginWorld(view.TopLeft(), view.ViewSize());
    // A world without a terrain layer still gets its frame, just with nothing drawn in it.
    if (terrain != nullptr) terrain->Draw(presenter, view);
    renderer.Flush();
    renderer.BeginUI();
    renderer.EndFrame(parts_->Input);
}

void WatchedFrameRig::WaitForTheRenderer() {
    benchmark::DoNotOptimize(parts_->Renderer.ScreenSprite()->GetSheet()->CommitData()->GetData());
}

// Returns the total, not the time per frame: 20 draws that take 50 ms give 50. The wait happens
// once, after the last draw and inside the measured span, so its cost is spread over more frames
// as the number grows.
double WatchedFrameRig::TimeFrames(int32_t frames, const std::function<void()>& draw) {
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < frames; ++i) draw();
    WaitForTheRenderer();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace VeltorBench
