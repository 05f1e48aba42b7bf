#include "UiDriver/UiDriver.h"

#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Graphics/RawImageFormat.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Services/DisablableWidgetNode.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Logging/LogChannels.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/WidgetDefinitionIndex.h"
#include "Veltor.Mods.Common/UI/Touch/TouchOverlaySetting.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"
#include "Veltor.iOS/Engine/AppLifecycle.h"
#include "Veltor.iOS/Engine/EngineHooks.h"
#include "Veltor.iOS/Shell/AppShell.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <utility>

namespace Veltor::Testing {

namespace fs = std::filesystem;

namespace {

// How long the program may take over a frame before a step gives up: the
// software renderer on a busy machine is slow, but never this slow (a frame
// took more than 250 ms now and then at a load of 50 on 16 cores). Only a
// step that fails waits this long.
constexpr auto FrameAllowance = std::chrono::milliseconds(1000);
constexpr auto StartAllowance = std::chrono::seconds(60);
constexpr auto GameThreadAllowance = std::chrono::seconds(20);

// The sample content with its font, as make run lays it out (the font is
// copied in by the build, so a fresh checkout's test copies it itself), and
// the other package asked for beside it.
fs::path PrepareBundle(const fs::path& folder, const std::string& other, const std::vector<std::string>& also) {
    const fs::path bundle = folder / "bundle";
    const fs::path package = bundle / "sample";
    std::error_code error;
    fs::remove_all(bundle, error);
    fs::create_directories(bundle);
    fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / "sample", package, fs::copy_options::recursive);
    if (!other.empty())
        fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / other, bundle / other, fs::copy_options::recursive);
    for (const std::string& each : also)
        if (each != other && each != "sample")
            fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / each, bundle / each, fs::copy_options::recursive);
    const fs::path font = package / "fonts" / "DejaVuSans.ttf";
    if (!fs::exists(font)) {
        fs::create_directories(font.parent_path());
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font);
    }
    return bundle;
}

// The engine's process-wide state as at the start of the process: the exit
// status, the settled folders and the settings of a program that ran, the
// menus' memory (the main menu would reopen on the page the last program
// left it), the notifications, the hooks the delegate set to its own
// objects, SDL's event queue (a quit the program did not take would end
// the next one), and the widget root (the pointer would be drawn where the
// last program left it).
void ResetEngineState() {
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    WidgetRoot::Instance().Reset();
    ApplicationCore::ResetForTesting();
    ResetSettingsForTesting();
    PlatformPaths::ResetForTesting();
    Common::UiProcessState::Reset();
    Common::TouchOverlaySetting::ResetForTesting();
    NotificationLog::Reset();
    WidgetDefinitionIndex::Reset();
    iOS::EngineHooks::ResetForTesting();
    iOS::AppLifecycle::ResetForTesting();
}

UiDriver::Widget Snapshot(WidgetNode& node, bool parentShown) {
    UiDriver::Widget widget;
    widget.Id = node.Id.value_or(std::string());
    widget.ClassName = std::string(node.Type().Name());
    widget.Bounds = node.RenderBounds();
    widget.Visible = node.IsShown();
    // A widget under a hidden parent is not on the screen, whatever its own
    // answer.
    widget.Shown = parentShown && widget.Visible;
    if (const auto* disablable = TypeCast<DisablableWidgetNode>(&node)) widget.Disabled = disablable->IsDisabledNow();
    if (const auto* button = TypeCast<Common::ClickableControl>(&node)) {
        if (button->LabelTextSource) widget.Text = button->LabelTextSource();
        widget.FontName = button->FontName;
    } else if (const auto* label = TypeCast<Common::TextLabelControl>(&node)) {
        if (label->TextSource) widget.Text = label->TextSource();
        widget.FontName = label->FontName;
    } else if (const auto* field = TypeCast<Common::TextInputControl>(&node)) {
        widget.Text = field->Text();
        widget.FontName = field->FontName;
    } else if (const auto* slider = TypeCast<Common::SliderControl>(&node)) {
        widget.Value = slider->Value;
    }
    for (const std::shared_ptr<WidgetNode>& child : node.Children())
        widget.Children.push_back(Snapshot(*child, widget.Shown));
    return widget;
}

} // namespace

const UiDriver::Widget* UiDriver::Widget::Find(std::string_view id) const {
    if (Id == id) return this;
    for (const Widget& child : Children)
        if (const Widget* found = child.Find(id)) return found;
    return nullptr;
}

uint32_t UiDriver::Frame::Pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return 0;
    return Argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
}

UiDriver::UiDriver(Options options) : options_(std::move(options)) {
    fs::create_directories(options_.OutputFolder);
    // The program's own choice without a display; set here so that a
    // display in the test's environment is not used either.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    iOS::ShellOptions shell;
    shell.Bundle = PrepareBundle(options_.OutputFolder, options_.Package, options_.AlsoInstalled).string();
    if (options_.EditContent) options_.EditContent(fs::path(shell.Bundle) / "sample");
    shell.Documents = (options_.OutputFolder / "documents").string();
    shell.RunSeconds = 0;
    // The shaders are read from the engine folder, which for a test program
    // is the source tree.
    shell.EngineArguments = {fmt::format("{}={}", ApplicationCore::EngineDirectoryKey, VELTOR_SOURCE_DIR)};
    if (options_.WindowSize) {
        shell.EngineArguments.push_back(fmt::format("Graphics.WindowWidth={}", options_.WindowSize->X));
        shell.EngineArguments.push_back(fmt::format("Graphics.WindowHeight={}", options_.WindowSize->Y));
    }
    // The server list's LAN search asks this machine only.
    shell.EngineArguments.push_back(fmt::format("Game.LanProbeTargets=127.0.0.1:{}", LanProbeCodec::DiscoveryPort));
    // A game the test hosts listens on this machine only.
    shell.EngineArguments.push_back("Hosting.ListenAddress=127.0.0.1");
    // After the delegate's own package word, so that it is the one read.
    if (!options_.Package.empty()) shell.EngineArguments.push_back("Mod=" + options_.Package);
    shell.EngineArguments.insert(shell.EngineArguments.end(), options_.Words.begin(), options_.Words.end());
    shell.WhenRunning = [this] { running_ = true; };
    // The program finds the process as a program of its own would: one that
    // ran before it in this test process ended the engine's run (whose exit
    // status stays), and the log channels keep the files of their first run.
    ResetEngineState();
    logChannels_ = std::make_shared<LogChannels>();
    previousLogSink_ = InstallLogSink(logChannels_);
    program_ = std::jthread([this, shell = std::move(shell)] {
        pthread_setname_np(pthread_self(), "UiDriverProgram");
        int32_t status = 2;
        try {
            status = options_.Program ? options_.Program(shell) : iOS::AppShell::Run(shell);
        } catch (const std::exception& error) {
            fmt::print(stderr, "The program ended with an error: {}\n", error.what());
        }
        status_ = status;
        finished_ = true;
    });
    const auto end = std::chrono::steady_clock::now() + StartAllowance;
    while (!running_ && !finished_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!running_)
        Fail(finished_ ? fmt::format("the program to start (it ended with status {})", status_.load())
                       : std::string("the program to start"));
}

UiDriver::~UiDriver() {
    if (!finished_) {
        CloseWindow();
        const auto end = std::chrono::steady_clock::now() + StartAllowance;
        while (!finished_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A program that will not end must not outlive the test's objects.
        if (!finished_) ApplicationCore::RequestExit();
    }
    if (program_.joinable()) program_.join();
    // The tests after this one find the process as before it.
    logChannels_->Shutdown();
    InstallLogSink(previousLogSink_);
    ResetEngineState();
}

bool UiDriver::OnGameThread(const std::function<void()>& action) {
    if (finished_) return false;
    // The action refers to the caller's stack: once the wait is given up it
    // must never run, and once it runs the wait must see it to its end.
    struct Call {
        std::mutex Lock;
        bool Started = false;
        bool Abandoned = false;
        std::promise<std::exception_ptr> Done;
    };
    auto call = std::make_shared<Call>();
    std::future<std::exception_ptr> result = call->Done.get_future();
    QueueForNextTick([action, call] {
        {
            const std::lock_guard<std::mutex> hold(call->Lock);
            if (call->Abandoned) return;
            call->Started = true;
        }
        try {
            action();
            call->Done.set_value(nullptr);
        } catch (...) {
            call->Done.set_value(std::current_exception());
        }
    });
    const auto end = std::chrono::steady_clock::now() + GameThreadAllowance;
    while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        if (!finished_ && std::chrono::steady_clock::now() <= end) continue;
        const std::lock_guard<std::mutex> hold(call->Lock);
        if (!call->Started) {
            call->Abandoned = true;
            return false;
        }
        // Running: it ends with its frame.
    }
    if (std::exception_ptr error = result.get()) std::rethrow_exception(error);
    return true;
}

int64_t UiDriver::RenderedFrames() const {
    int64_t frames = -1;
    const_cast<UiDriver*>(this)->OnGameThread([&frames] { frames = ApplicationCore::RenderFrameCount(); });
    return frames;
}

void UiDriver::Frames(int32_t count) {
    const int64_t start = RenderedFrames();
    if (start < 0) return;
    const auto end = std::chrono::steady_clock::now() + FrameAllowance * (count + 4);
    while (!finished_ && std::chrono::steady_clock::now() < end) {
        if (RenderedFrames() >= start + count) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!finished_) Fail(fmt::format("{} frames to be rendered", count));
}

void UiDriver::ClickAsEvents(Int2Pair point) {
    for (const uint32_t type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        // Each event in a frame of its own, as a person's hand gives them:
        // the frame that took the one before has ended first.
        if (type != SDL_MOUSEMOTION) Frames(1);
        if (finished_) return;
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = WindowId();
            event.motion.x = point.X;
            event.motion.y = point.Y;
        } else {
            event.button.windowID = WindowId();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = point.X;
            event.button.y = point.Y;
        }
        SDL_PushEvent(&event);
        // Taken off the queue at the program's next frame. The frame after
        // the last event is not waited for: what the click sets off may hold
        // the frames up for a while, and the caller waits for its outcome.
        const auto end = std::chrono::steady_clock::now() + GameThreadAllowance;
        while (!finished_ && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) > 0 &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (finished_) return;
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) > 0) {
            Fail("the program to take a mouse event");
            return;
        }
    }
}

bool UiDriver::WaitByClock(const std::function<bool()>& test, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Running() && std::chrono::steady_clock::now() < deadline) {
        if (test()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return Running() && test();
}

UiDriver::Widget UiDriver::Tree() {
    Widget tree;
    OnGameThread([&tree] { tree = Snapshot(WidgetRoot::Instance().Root(), true); });
    return tree;
}

UiDriver::Frame UiDriver::Capture(std::string_view name) {
    // The program's own screenshot, read back: the pixels a player sees.
    const fs::path path = options_.OutputFolder / (std::string(name) + ".png");
    bool written = false;
    OnGameThread([&path, &written] {
        QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
        if (renderer == nullptr) return;
        renderer->SaveScreenshot(path);
        renderer->WaitForScreenshots();
        written = true;
    });
    Frame frame;
    if (!written || !fs::exists(path)) return frame;
    // The program's own file: a mostly plain frame compresses far beyond
    // what the readers of outside images allow.
    static const ImageDecodeLimits limits(16384, int64_t{1} << 28, int64_t{1} << 30, 1 << 20, int64_t{1} << 30,
                                          1 << 20);
    FileStream stream(path, FileOpenMode::Read);
    const RawImage image(stream, limits);
    frame.Width = image.Width();
    frame.Height = image.Height();
    const std::span<const uint8_t> data = image.Data();
    const std::size_t step = image.Format() == RawImageFormat::Rgb24 || image.Format() == RawImageFormat::Bgr24 ? 3 : 4;
    frame.Argb.resize(static_cast<std::size_t>(frame.Width) * static_cast<std::size_t>(frame.Height));
    for (std::size_t at = 0; at < frame.Argb.size() && at * step + step <= data.size(); ++at) {
        const uint8_t* p = data.data() + at * step;
        const uint32_t alpha = step == 4 ? p[3] : 0xFF;
        frame.Argb[at] = (alpha << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
    }
    return frame;
}

void UiDriver::Fail(std::string_view what) {
    const std::string name = fmt::format("failed-step-{}", ++failures_);
    if (!finished_) SaveFrame(name);
    ADD_FAILURE() << "The interface test waited in vain for " << what << "; the frame is in "
                  << (options_.OutputFolder / (name + ".png")).string();
}

std::optional<UiDriver::Widget> UiDriver::WaitForWidget(std::string_view id, int32_t frames) {
    for (int32_t frame = 0; frame <= frames && !finished_; ++frame) {
        const Widget tree = Tree();
        if (const Widget* found = tree.Find(id); found != nullptr && found->Shown) return *found;
        Frames(1);
    }
    Fail(fmt::format("the widget '{}' to show", id));
    return std::nullopt;
}

bool UiDriver::Click(std::string_view id, int32_t frames) {
    const std::optional<Widget> widget = WaitForWidget(id, frames);
    if (!widget) return false;
    ClickAt({widget->Bounds.X + widget->Bounds.Width / 2, widget->Bounds.Y + widget->Bounds.Height / 2});
    return true;
}

uint32_t UiDriver::WindowId() const {
    // The program opens one window.
    for (uint32_t id = 1; id < 64; ++id)
        if (SDL_GetWindowFromID(id) != nullptr) return id;
    return 0;
}

void UiDriver::PushMouse(uint32_t type, Int2Pair point, uint8_t button) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = WindowId();
        event.motion.x = point.X;
        event.motion.y = point.Y;
        event.motion.state = button != 0 ? SDL_BUTTON(button) : 0;
    } else {
        event.button.windowID = WindowId();
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = point.X;
        event.button.y = point.Y;
    }
    SDL_PushEvent(&event);
}

void UiDriver::ClickAt(Int2Pair point, uint16_t modifiers, uint8_t button) {
    PushMouse(SDL_MOUSEMOTION, point, 0);
    Frames(1);
    // The program reads the held keys when it takes the press.
    if (modifiers != 0) SDL_SetModState(static_cast<SDL_Keymod>(modifiers));
    PushMouse(SDL_MOUSEBUTTONDOWN, point, button);
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONUP, point, button);
    Frames(2);
    if (modifiers != 0) SDL_SetModState(KMOD_NONE);
}

bool UiDriver::ClickCell(Int2Pair cell, uint16_t modifiers) {
    const std::optional<Int2Pair> point = CellOnScreen(cell);
    if (!point) {
        Fail("a shown world to click on");
        return false;
    }
    ClickAt(*point, modifiers);
    return true;
}

void UiDriver::SecondaryClickAt(Int2Pair point) { ClickAt(point, 0, SDL_BUTTON_RIGHT); }

void UiDriver::MovePointer(Int2Pair point) {
    PushMouse(SDL_MOUSEMOTION, point, 0);
    Frames(2);
}

void UiDriver::Wheel(Int2Pair point, int32_t steps) {
    // The program reads the wheel's position from SDL's own mouse state,
    // which pushed motion leaves alone: the pointer is moved there.
    if (SDL_Window* window = SDL_GetWindowFromID(WindowId())) SDL_WarpMouseInWindow(window, point.X, point.Y);
    PushMouse(SDL_MOUSEMOTION, point, 0);
    Frames(2);
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowId();
    // SDL's wheel counts up for a turn away from the user.
    event.wheel.y = -steps;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
    Frames(2);
}

void UiDriver::Key(int32_t sdlKeycode, uint16_t modifiers) {
    // The program reads the held modifiers from SDL's state, as it is when
    // a person holds them, not from the event.
    if (modifiers != 0) SDL_SetModState(static_cast<SDL_Keymod>(modifiers));
    for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = WindowId();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = sdlKeycode;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKeycode);
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
        Frames(1);
    }
    if (modifiers != 0) SDL_SetModState(KMOD_NONE);
}

void UiDriver::Drag(Int2Pair from, Int2Pair to, int32_t steps) {
    PushMouse(SDL_MOUSEMOTION, from, 0);
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONDOWN, from, SDL_BUTTON_LEFT);
    Frames(1);
    for (int32_t step = 1; step <= steps; ++step) {
        const Int2Pair at{from.X + (to.X - from.X) * step / steps, from.Y + (to.Y - from.Y) * step / steps};
        PushMouse(SDL_MOUSEMOTION, at, SDL_BUTTON_LEFT);
        Frames(1);
    }
    PushMouse(SDL_MOUSEBUTTONUP, to, SDL_BUTTON_LEFT);
    Frames(2);
}

std::optional<Int2Pair> UiDriver::CellOnScreen(Int2Pair cell) {
    std::optional<Int2Pair> point;
    OnGameThread([&point, cell] {
        WorldRenderer* presenter = ApplicationCore::Presenter();
        if (presenter == nullptr || presenter->World().Map() == nullptr) return;
        const Int3Position centre = presenter->World().Map()->CellCentre(PackedCell(cell.X, cell.Y));
        point = presenter->Viewport().WorldToScreenScaled(presenter->ScreenPixelPosition(centre));
    });
    return point;
}

bool UiDriver::DragCells(Int2Pair fromCell, Int2Pair toCell, int32_t steps) {
    const std::optional<Int2Pair> from = CellOnScreen(fromCell);
    const std::optional<Int2Pair> to = CellOnScreen(toCell);
    if (!from || !to) {
        Fail("a shown world to drag over");
        return false;
    }
    Drag(*from, *to, steps);
    return true;
}

void UiDriver::Type(std::string_view text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = WindowId();
    const std::size_t size = std::min(text.size(), sizeof(event.text.text) - 1);
    std::memcpy(event.text.text, text.data(), size);
    SDL_PushEvent(&event);
    Frames(2);
}

void UiDriver::CloseWindow() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

std::optional<int32_t> UiDriver::WaitForExit(int32_t frames) {
    const auto end = std::chrono::steady_clock::now() + FrameAllowance * (frames + 4);
    while (!finished_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!finished_) {
        Fail("the program to end");
        return std::nullopt;
    }
    program_.join();
    return status_.load();
}

} // namespace Veltor::Testing
