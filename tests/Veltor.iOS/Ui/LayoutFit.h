#pragma once

// Whether a shown window fits the program's window: every shown control of
// it lies inside the window, and no two shown siblings overlap unless the
// test names them as stacked on purpose. The rows of a scroll area lie
// across it; it scrolls them up and down.

#include "UiDriver/UiDriver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Testing::LayoutFit {

// Two ids whose widgets may overlap as siblings, in either order; an empty
// second id lets the first lie over any sibling (a background, a layer).
using StackedPairs = std::set<std::pair<std::string, std::string>>;

inline std::pair<std::string, std::string> OverAnySibling(std::string id) { return {std::move(id), std::string()}; }

inline bool Overlap(const IntRect& a, const IntRect& b) {
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

inline bool Inside(const IntRect& inner, const IntRect& outer) {
    return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.Width <= outer.X + outer.Width &&
           inner.Y + inner.Height <= outer.Y + outer.Height;
}

inline std::string Describe(const UiDriver::Widget& w) {
    return w.Id + " (" + w.ClassName + ") at " + std::to_string(w.Bounds.X) + "," + std::to_string(w.Bounds.Y) + " " +
           std::to_string(w.Bounds.Width) + "x" + std::to_string(w.Bounds.Height);
}

// Adds a failure for each shown control of the widget (itself included)
// outside the clip (the window, or across a scroll area for its rows, which
// it scrolls up and down), and for each pair of shown overlapping siblings
// not in `stacked`. Returns how many controls were checked.
inline int32_t ExpectFitsIn(const UiDriver::Widget& widget, const IntRect& clip, const StackedPairs& stacked) {
    if (!widget.Shown || widget.Bounds.Width <= 0 || widget.Bounds.Height <= 0) return 0;
    int32_t checked = 1;
    EXPECT_TRUE(Inside(widget.Bounds, clip))
        << Describe(widget) << " is outside " << clip.X << "," << clip.Y << " " << clip.Width << "x" << clip.Height;
    IntRect inner = clip;
    if (widget.ClassName.find("ScrollArea") != std::string::npos)
        inner = {widget.Bounds.X, clip.Y - (1 << 24), widget.Bounds.Width, clip.Height + (1 << 25)};
    std::vector<const UiDriver::Widget*> shown;
    for (const UiDriver::Widget& child : widget.Children)
        if (child.Shown && child.Bounds.Width > 0 && child.Bounds.Height > 0) shown.push_back(&child);
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const UiDriver::Widget& a = *shown[i];
            const UiDriver::Widget& b = *shown[j];
            if (!Overlap(a.Bounds, b.Bounds)) continue;
            if (stacked.contains({a.Id, b.Id}) || stacked.contains({b.Id, a.Id}) ||
                stacked.contains(OverAnySibling(a.Id)) || stacked.contains(OverAnySibling(b.Id)))
                continue;
            ADD_FAILURE() << Describe(a) << " overlaps its sibling " << Describe(b) << " in " << widget.Id;
        }
    for (const UiDriver::Widget* child : shown) checked += ExpectFitsIn(*child, inner, stacked);
    return checked;
}

inline int32_t ExpectFits(const UiDriver::Widget& widget, Int2Pair window, const StackedPairs& stacked = {}) {
    return ExpectFitsIn(widget, {0, 0, window.X, window.Y}, stacked);
}

// The same for the first shown widget of the id in the tree; a failure when
// none shows.
inline int32_t ExpectWindowFits(const UiDriver::Widget& tree, std::string_view id, Int2Pair window,
                                const StackedPairs& stacked = {}) {
    const UiDriver::Widget* widget = tree.Find(id);
    if (widget == nullptr || !widget->Shown) {
        ADD_FAILURE() << "no shown " << id;
        return 0;
    }
    SCOPED_TRACE(std::string(id) + " at " + std::to_string(window.X) + "x" + std::to_string(window.Y));
    return ExpectFits(*widget, window, stacked);
}

// Resizes the program's window as a window manager would (on the game
// thread, which owns it) and waits for the interface to follow.
inline void ResizeWindow(UiDriver& ui, Int2Pair size) {
    ui.OnGameThread([&ui, size] {
        if (SDL_Window* window = SDL_GetWindowFromID(ui.WindowId())) SDL_SetWindowSize(window, size.X, size.Y);
    });
    ui.Frames(3);
}

} // namespace Veltor::Testing::LayoutFit
