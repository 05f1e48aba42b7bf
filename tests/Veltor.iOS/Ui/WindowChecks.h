#pragma once

// What the interface tests check on a shown window: each label and button
// shows a message (not its key) drawn inside its bounds; and the options
// that give each test its own output folder.

#include "TestSupport/Files/OwnedFolder.h"
#include "UiDriver/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing::WindowChecks {

// The program at its default 1024 x 768, writing into the test's own output
// folder (a numbered one beside it while another run of the test holds it).
inline UiDriver::Options ForThisTest(std::vector<std::string> words = {}) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    UiDriver::Options options;
    options.OutputFolder =
        OwnedFolder(std::filesystem::path(VELTOR_TEST_OUTPUT_DIR) / test->test_suite_name() / test->name());
    options.Words = std::move(words);
    return options;
}

// The message keys of the sample content, and their attributes
// ("dialog-settings-restart.title"), read from its message files.
inline const std::set<std::string, std::less<>>& SampleMessageKeys() {
    static const std::set<std::string, std::less<>> keys = [] {
        std::set<std::string, std::less<>> found;
        const std::filesystem::path folder =
            std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample" / "messages";
        for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(folder)) {
            if (file.path().extension() != ".ftl") continue;
            std::ifstream in(file.path());
            std::string line, message;
            while (std::getline(in, line)) {
                const std::size_t equals = line.find('=');
                if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
                std::string name = line.substr(0, line.find_last_not_of(' ', equals - 1) + 1);
                const std::size_t start = name.find_first_not_of(' ');
                if (start == std::string::npos) continue;
                if (start == 0) {
                    message = name;
                    found.insert(message);
                } else if (name[start] == '.' && !message.empty()) {
                    found.insert(message + name.substr(start));
                }
            }
        }
        return found;
    }();
    return keys;
}

// The text is one of the sample content's message keys, shown as it
// stands instead of its message.
inline bool LooksLikeKey(const std::string& text) { return SampleMessageKeys().contains(text); }

// The light pixels of the texts on the dark panels.
inline int32_t LightPixels(const UiDriver::Frame& frame, const IntRect& area) {
    int32_t light = 0;
    for (int32_t y = area.Y; y < area.Y + area.Height; ++y)
        for (int32_t x = area.X; x < area.X + area.Width; ++x) {
            const uint32_t pixel = frame.Pixel(x, y);
            const int32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
            if (red > 200 && green > 200 && blue > 200) ++light;
        }
    return light;
}

// The pixels of texts drawn in a colour of their own (a player's name in
// the player's colour): some channel bright.
inline int32_t BrightPixels(const UiDriver::Frame& frame, const IntRect& area) {
    int32_t bright = 0;
    for (int32_t y = area.Y; y < area.Y + area.Height; ++y)
        for (int32_t x = area.X; x < area.X + area.Width; ++x) {
            const uint32_t pixel = frame.Pixel(x, y);
            if (((pixel >> 16) & 0xFF) > 150 || ((pixel >> 8) & 0xFF) > 150 || (pixel & 0xFF) > 150) ++bright;
        }
    return bright;
}

// Every shown widget below the window that has a text: the text is a
// message, and unless the widget is disabled its glyphs are drawn inside it
// (light pixels within, none in the bands just above and below it; bright
// ones for the widgets of the ids given, whose texts take a colour of their
// own). Returns how many were checked.
inline int32_t ExpectReadableTexts(const UiDriver::Widget& window, const UiDriver::Frame& frame,
                                   const std::set<std::string, std::less<>>& colouredIds = {}) {
    int32_t checked = 0;
    std::vector<const UiDriver::Widget*> open = {&window};
    while (!open.empty()) {
        const UiDriver::Widget* widget = open.back();
        open.pop_back();
        for (const UiDriver::Widget& child : widget->Children) open.push_back(&child);
        if (!widget->Shown || !widget->Text || widget->Text->empty()) continue;
        SCOPED_TRACE(widget->Id + ": " + *widget->Text);
        EXPECT_FALSE(LooksLikeKey(*widget->Text));
        ++checked;
        // A disabled control's text is drawn dimmed.
        if (widget->Disabled) continue;
        const IntRect& b = widget->Bounds;
        const auto drawn = colouredIds.contains(widget->Id) ? BrightPixels : LightPixels;
        EXPECT_GT(drawn(frame, b), 10);
        EXPECT_EQ(drawn(frame, {b.X, b.Y - 3, b.Width, 3}) + drawn(frame, {b.X, b.Y + b.Height, b.Width, 3}), 0);
    }
    return checked;
}

// The text of the first shown widget of that id below the window; empty
// when there is none.
inline std::string TextOf(const UiDriver::Widget& window, std::string_view id) {
    const UiDriver::Widget* widget = window.Find(id);
    return widget != nullptr && widget->Text ? *widget->Text : std::string();
}

// The size of the world's cells as the picture draws them along a line of
// the frame (count pixels from `from`, `step` apart): the sample terrain
// fills each cell with one colour inside a darker frame a pixel wide, so the
// most frequent length of the runs of one green, plus that frame, is the
// cell's size. 0 when no length comes three times.
inline int32_t DrawnCellSize(const UiDriver::Frame& frame, Int2Pair from, Int2Pair step, int32_t count) {
    const auto green = [](uint32_t pixel) {
        const int32_t red = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        return g > red + 20 && g > blue + 20;
    };
    std::map<int32_t, int32_t> lengths;
    const auto at = [&](int32_t i) { return frame.Pixel(from.X + i * step.X, from.Y + i * step.Y); };
    // The runs cut by the line's ends are left out.
    int32_t start = 0;
    for (int32_t i = 1; i < count; ++i) {
        if (at(i) == at(i - 1)) continue;
        if (start > 0 && i - start > 2 && green(at(start))) ++lengths[i - start];
        start = i;
    }
    int32_t best = 0, times = 0;
    for (const auto& [length, seen] : lengths)
        if (seen > times) {
            best = length;
            times = seen;
        }
    return times >= 3 ? best + 2 : 0;
}

} // namespace Veltor::Testing::WindowChecks
