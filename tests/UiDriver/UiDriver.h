#pragma once

// Drives the real veltor program in-process for interface tests: it starts
// the application as the program does (the application shell, the delegate
// and the engine on the sample content) on its own thread, with SDL's
// offscreen video and dummy audio drivers, and talks to it from the test's
// thread. Input goes in as SDL events (a click at the centre of a widget
// found by its id, a key, a drag, text); the test waits for rendered frames
// and reads the widget tree and the frame's pixels, both taken on the game
// thread.
//
// A step that fails (a widget that never shows, a program that does not
// end) adds a test failure naming what it waited for and saves the frame
// as a PNG in the output folder. One driver at a time: the engine's state
// is the process's, and each driver resets it before its program starts
// and after it ends.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.iOS/Shell/AppShell.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Veltor {
class LogChannels;
class LogSink;
} // namespace Veltor

namespace Veltor::Testing {

class UiDriver {
public:
    struct Options {
        // Screenshots, the failed steps' frames, the run's documents and
        // settings go here; it is made when missing.
        std::filesystem::path OutputFolder;
        // None: the window takes the size the settings file gives it. The
        // default is the program's own default window.
        std::optional<Int2Pair> WindowSize = Int2Pair{1024, 768};
        // More launch words for the engine.
        std::vector<std::string> Words;
        // What runs the program on the shell's options (its bundle,
        // documents, engine words and running hook); none: the application,
        // as veltor starts it.
        std::function<int32_t(iOS::ShellOptions)> Program;
        // Changes the copy of the sample package (its folder) before the
        // program starts: another version of the content, say.
        std::function<void(const std::filesystem::path&)> EditContent;
        // Another package of content/ to start on (its folder's name, e.g.
        // "outpost"), copied beside the sample, which it may mount; empty:
        // the sample.
        std::string Package;
        // More packages of content/ copied into the bundle without being
        // started on: content the program has, for a switch to reach.
        std::vector<std::string> AlsoInstalled;
    };

    // One widget as the last frame had it.
    struct Widget {
        std::string Id;
        std::string ClassName;
        // On the screen, in interface pixels.
        IntRect Bounds;
        // It and every parent are shown.
        bool Shown = false;
        // Its own visibility, whatever its parents'.
        bool Visible = false;
        bool Disabled = false;
        // A label's or button's text, as it is drawn, or a text field's
        // text; its font.
        std::optional<std::string> Text;
        std::string FontName;
        // A slider's value.
        std::optional<float> Value;
        std::vector<Widget> Children;

        // This widget or the first descendant with the id.
        const Widget* Find(std::string_view id) const;
    };

    // The frame's pixels, top row first.
    struct Frame {
        int32_t Width = 0;
        int32_t Height = 0;
        // 0xAARRGGBB, Width a row.
        std::vector<uint32_t> Argb;

        // Transparent black outside the frame.
        uint32_t Pixel(int32_t x, int32_t y) const;
    };

    // Starts the program and waits until its first screen runs (a failure
    // when it does not within the time).
    explicit UiDriver(Options options);
    // Closes the program's window when it still runs, and waits for it.
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    // The program runs its frames (its exit status is not known yet).
    bool Running() const noexcept { return !finished_; }

    // Waits for the program to render this many more frames.
    void Frames(int32_t count);
    // The widget tree of the interface's root.
    Widget Tree();
    // The frame, also kept as a PNG in the output folder (the name gets
    // ".png").
    Frame Capture(std::string_view name = "last-frame");
    void SaveFrame(std::string_view name) { (void)Capture(name); }

    // Waits at most this many frames for the widget to be shown and
    // returns it; a failure naming the id otherwise.
    std::optional<Widget> WaitForWidget(std::string_view id, int32_t frames = 200);
    // A click at the centre of the shown widget; false (and a failure naming
    // the id) when it does not show.
    bool Click(std::string_view id, int32_t frames = 200);
    // A click of SDL's button number (the primary button unless another is
    // given), with the modifier keys (SDL's KMOD_ bits) held meanwhile.
    void ClickAt(Int2Pair point, uint16_t modifiers = 0, uint8_t button = 1);
    // A left click that goes in as SDL events, without waiting for frames:
    // for a click whose handling stops the frames for a while (a content
    // set-up), longer than the driver allows a frame on a busy machine.
    void ClickAsEvents(Int2Pair point);
    // Waits by the clock (not by frames, which a set-up stops) until the
    // test holds, looking every 100 ms.
    bool WaitByClock(const std::function<bool()>& test, std::chrono::seconds limit);
    // A click of the secondary button (the one that gives orders).
    void SecondaryClickAt(Int2Pair point);
    // A click at the shown world's cell centre; false (and a failure)
    // without a shown world.
    bool ClickCell(Int2Pair cell, uint16_t modifiers = 0);
    // The pointer moved there, no button held (hover, or out of the way of
    // what a screenshot checks: the cursor is drawn into the frame).
    void MovePointer(Int2Pair point);
    // The mouse wheel turned over the point, steps notches (positive: down
    // the list, towards the user).
    void Wheel(Int2Pair point, int32_t steps);
    // A key pressed and released, with SDL's key code and modifiers.
    void Key(int32_t sdlKeycode, uint16_t modifiers = 0);
    // The primary button pressed at from, moved in steps, released at to.
    void Drag(Int2Pair from, Int2Pair to, int32_t steps = 8);
    // The same between the centres of two cells of the shown world, where
    // the view shows them now; false (and a failure) without a shown world.
    bool DragCells(Int2Pair fromCell, Int2Pair toCell, int32_t steps = 8);
    // Where the shown world's cell centre is on the screen; none without one.
    std::optional<Int2Pair> CellOnScreen(Int2Pair cell);
    void Type(std::string_view text);
    // The window's close button.
    void CloseWindow();

    // Waits at most this many frames for the program to end; its exit
    // status, or none (and a failure) when it runs on.
    std::optional<int32_t> WaitForExit(int32_t frames = 300);

    // Runs the action on the game thread and waits for it; false when the
    // program ended or does not get to it. What the action raises is raised
    // here.
    bool OnGameThread(const std::function<void()>& action);

    // The SDL id of the program's window (0 before it has one), for what a
    // window manager would do to it.
    uint32_t WindowId() const;

private:
    void Fail(std::string_view what);
    void PushMouse(uint32_t type, Int2Pair point, uint8_t button);
    int64_t RenderedFrames() const;

    Options options_;
    // The program's own log channels, and the sink they stand in for.
    std::shared_ptr<LogChannels> logChannels_;
    std::shared_ptr<LogSink> previousLogSink_;
    std::atomic<bool> running_{false};
    std::atomic<bool> finished_{false};
    // The program's exit status once finished_ is set.
    std::atomic<int32_t> status_{0};
    std::jthread program_;
    int32_t failures_ = 0;
};

} // namespace Veltor::Testing
