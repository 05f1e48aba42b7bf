#pragma once

// Shows the cursors of a cursor set: their sprites on a sheet of their own,
// hardware cursors of the platform window made from them (padded to
// multiples of 8 pixels), the current cursor and its animation. Where the
// platform refuses a hardware cursor, the settings turn them off or the
// pointer is locked, Render draws the cursor in software.
//
// Made at every content set-up and disposed before the next; ticked and
// rendered by the user interface. Game thread only.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class CursorApi;
class CursorSet;
class GraphicsSettings;
class QuadBatchRenderer;
class SheetBuilder;
class SpriteFrame;
class WindowApi;

class CursorManager {
public:
    static constexpr std::string_view LogChannel = "graphics";
    // A cursor whose frames and hotspot span more pixels than this either way
    // gets no hardware cursors: the platform would be asked for an image of
    // that size for every frame.
    static constexpr int32_t MaxHardwareCursorEdge = 1024;

    struct Entry {
        std::string Name;
        std::vector<std::shared_ptr<const SpriteFrame>> Sprites;
        // Null where the platform made none.
        std::vector<std::unique_ptr<CursorApi>> HardwareCursors;
        int32_t PaddedWidth = 0;
        int32_t PaddedHeight = 0;
        Int2Pair BoundsOrigin;
        Int2Pair BoundsSize{1, 1};
        int32_t Count = 0;
    };

    // The settings (read for the hardware and double-size flags) and the
    // window must outlive the manager; window may be null (software cursors
    // only).
    // ArgumentError for an indexed frame that is not of pixel type 0,
    // InvalidOperationError naming the cursor when its palette is missing.
    CursorManager(const CursorSet& cursors, int32_t sheetEdge, const GraphicsSettings& settings, WindowApi* window);
    ~CursorManager();
    CursorManager(const CursorManager&) = delete;
    CursorManager& operator=(const CursorManager&) = delete;

    // Nothing when the name is the current cursor's; an unknown name shows
    // no cursor.
    void SetCursor(std::optional<std::string_view> name);
    // Once per user-interface tick: remakes the hardware cursors when the
    // double-size setting changed, and steps an animated cursor (the first
    // step after three ticks, then every two).
    void Tick();
    // Draws the current cursor at the pointer when the platform does not.
    void Render(QuadBatchRenderer& renderer, Int2Pair pointerPosition);
    void Lock(Int2Pair pointerPosition);
    void Unlock();
    void Dispose();

    const Entry* Current() const noexcept { return current_; }
    const Entry* Find(std::string_view name) const;
    int32_t Frame() const noexcept { return frame_; }
    bool Locked() const noexcept { return locked_; }
    // The hardware cursor the window shows, or null.
    CursorApi* ShownHardwareCursor() const noexcept { return shown_; }

    // Multiples of 8 at least as large (saturating at the largest int32
    // multiple of 8).
    static int32_t PadToEight(int32_t value) {
        const int64_t padded = (int64_t{value} + 7) / 8 * 8;
        return padded > INT32_MAX ? INT32_MAX / 8 * 8 : static_cast<int32_t>(padded);
    }

private:
    void CreateHardwareCursors();
    void ReleaseHardwareCursors();
    void Update();

    OrderedMap<std::string, std::unique_ptr<Entry>> cursors_;
    std::unique_ptr<SheetBuilder> sheetBuilder_;
    const GraphicsSettings* settings_;
    WindowApi* window_;
    Entry* current_ = nullptr;
    CursorApi* shown_ = nullptr;
    bool locked_ = false;
    Int2Pair lockedPosition_;
    bool softwareOnly_;
    bool doubleSizeUsed_ = false;
    int32_t frame_ = 0;
    int32_t ticks_ = 0;
};

} // namespace Veltor
