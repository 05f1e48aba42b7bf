/*
 * Builds the sprites of the content's cursors on one sheet builder and shows the current cursor
 * either through the platform or by drawing it. The constructor fills the entries, then
 * CreateHardwareCursors cuts a platform cursor from the sheet for each frame that allows one.
 * Update decides which hardware cursor the window shows, and Render draws in software whenever
 * there is none or the pointer is locked. The current entry, the frame number and the lock state
 * are shared by these methods, so a change to them is followed by Update.
 */
#include "Veltor.Game/Graphics/Interface/CursorManager.h"

#include "Veltor.Game/Support/Logging/ConsoleOutput.h"

#include "Veltor.Game/Graphics/Interface/CursorSequence.h"
#include "Veltor.Game/Graphics/Interface/CursorSet.h"
#include "Veltor.Game/Graphics/GraphicsCachesLambdas.h"
#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Graphics/Palettes/PaletteView.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawer.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Platform/CursorApi.h"
#include "Veltor.Game/Platform/WindowApi.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/ConsoleOutput.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Veltor {

namespace {

// The frame's palette indices as four-byte colours in sheet byte order.
std::vector<uint8_t> ToColour(const ImageFrame& frame, const PaletteView* palette, const std::string& cursor) {
    if (frame.PixelType() != 0)
        throw ArgumentError(fmt::format("The cursor '{}' has a frame of pixel type {} where indices were expected.",
                                        cursor, frame.PixelType()),
                            "frame");
    // The palette is required only for indexed frames; a cursor of coloured frames may come
    // without one.
    if (palette == nullptr)
        throw InvalidOperationError(fmt::format("The palette of the cursor '{}' is missing.", cursor));
    Int2Pair size = frame.Size();
    if (size.X <= 0 || size.Y <= 0) return {};
    std::span<const uint8_t> indices = frame.Data();
    // Multiplied in 64 bits, so that a huge frame size cannot overflow and slip past the length
    // check.
    const int64_t count = int64_t{size.X} * size.Y;
    if (static_cast<int64_t>(indices.size()) < count)
        throw ArgumentError(fmt::format("A frame of the cursor '{}' has {} bytes for {} x {} pixels.", cursor,
                                        indices.size(), size.X, size.Y),
                            "frame");
    std::vector<uint8_t> colours(static_cast<std::size_t>(count) * 4);
    for (int64_t i = 0; i < count; ++i) {
        uint32_t colour = palette->ColourAt(indices[static_cast<std::size_t>(i)]);
        uint8_t* out = colours.data() + i * 4;
        // A colour 0xAARRGGBB is stored as the bytes BB, GG, RR, AA.
        out[0] = static_cast<uint8_t>(colour);
        out[1] = static_cast<uint8_t>(colour >> 8);
        out[2] = static_cast<uint8_t>(colour >> 16);
        out[3] = static_cast<uint8_t>(colour >> 24);
    }
    return colours;
}

} // namespace

// Hardware cursors are ruled out for the manager's whole life when the settings disable them or
// there is no window. The settings and the window are kept as pointers and must outlive the
// manager.
CursorManager::CursorManager(const CursorSet& cursors, int32_t sheetEdge, const GraphicsSettings& settings,
                             WindowApi* window)
    : sheetBuilder_(SheetBuilder::CreateWithSize(Sheet::FullColourKind, sheetEdge, 1)), settings_(&settings),
      window_(window), softwareOnly_(settings.DisableHardwareCursors || window == nullptr) {
    // Onto the sheet tallest first (the sort is stable, so equal heights keep
    // the content's order); the cursors stay listed in the content's order.
    std::vector<std::pair<const std::string*, const CursorSequence*>> ordered;
    // The heights are worked out once up front, so the sort compares plain numbers and a null
    // definition or frame raises before anything goes onto the sheet.
    std::vector<int32_t> heights;
    for (const auto& [name, sequence] : cursors.Sequences()) ordered.emplace_back(&name, sequence.get());
    std::vector<std::size_t> order(ordered.size());
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        order[i] = i;
        heights.push_back(GraphicsCachesLambdas::HeightKey(ordered[i]));
    }
    // Heights 16, 32 and 16 give the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return heights[a] > heights[b]; });
    // Filled by content position although the loop runs in sheet order; this is what lets the
    // cursors be listed in the content's order afterwards.
    std::vector<std::unique_ptr<Entry>> built(ordered.size());
    for (std::size_t index : order) {
        const std::string& name = *ordered[index].first;
        const CursorSequence* sequence = ordered[index].second;
        const std::string& paletteName = sequence->PaletteName();
        const PaletteView* palette = paletteName.empty() ? nullptr : cursors.Palette(paletteName);
        auto entry = std::make_unique<Entry>();
        entry->Name = name;
        const FrameLoader::Frames& frames = sequence->Frames();
        entry->Sprites.resize(frames.size());
        entry->HardwareCursors.resize(frames.size());
        // The union of the frames and the hotspot, in 64 bits: a far hotspot
        // must not wrap the size around.
        int64_t left = 0, top = 0, right = 1, bottom = 1;
        for (const std::shared_ptr<const ImageFrame>& frame : frames) {
            Int2Pair size = frame->Size();
            Float2Vector offset = frame->Offset();
            // The frame's top left corner relative to the pointer. A 24 x 24 frame with no offset
            // and hotspot (2, 3) lies at (-14, -15).
            Int2Pair position = Int2Pair(SaturatingCast<int32_t>(offset.X), SaturatingCast<int32_t>(offset.Y)) -
                                Int2Pair(sequence->HotspotX(), sequence->HotspotY()) - Int2Pair(size.X / 2, size.Y / 2);
            int32_t type = frame->PixelType();
            std::vector<uint8_t> converted;
            std::span<const uint8_t> data = frame->Data();
            if (type == 0) {
                converted = ToColour(*frame, palette, name);
                data = converted;
                type = 1;
            }
            SpriteFrame sprite = sheetBuilder_->AddPixels(
                data, type, size, Float3Vector(static_cast<float>(position.X), static_cast<float>(position.Y), 0.0f),
                false, 0.0f);
            entry->Sprites[static_cast<std::size_t>(entry->Count)] = std::make_shared<const SpriteFrame>(sprite);
            entry->Count += 1;
            // For that frame the bounds run from (-14, -15) to (10, 9), a size of 24 x 24. Since
            // they start from the pixel at (0, 0), the hotspot is always inside.
            left = std::min<int64_t>(left, position.X);
            top = std::min<int64_t>(top, position.Y);
            right = std::max<int64_t>(right, int64_t{position.X} + size.X);
            bottom = std::max<int64_t>(bottom, int64_t{position.Y} + size.Y);
        }
        // The origin fits 32 bits, being 0 or one of the positions, but the distance between two
        // far edges may not and is therefore capped.
        entry->BoundsOrigin = Int2Pair(static_cast<int32_t>(left), static_cast<int32_t>(top));
        entry->BoundsSize = Int2Pair(static_cast<int32_t>(std::min<int64_t>(right - left, INT32_MAX)),
                                     static_cast<int32_t>(std::min<int64_t>(bottom - top, INT32_MAX)));
        entry->PaddedWidth = PadToEight(entry->BoundsSize.X);
        entry->PaddedHeight = PadToEight(entry->BoundsSize.Y);
        built[index] = std::move(entry);
    }
    for (std::size_t i = 0; i < ordered.size(); ++i) cursors_.Add(*ordered[i].first, std::move(built[i]));
    // Needs the finished list, as it walks cursors_. Update follows to bring the window in line,
    // with no cursor selected yet.
    CreateHardwareCursors();
    Update();
}

CursorManager::~CursorManager() { ReleaseHardwareCursors(); }

// The entry belongs to the manager, and the pointer is valid until Dispose clears the list. An
// unknown name gives null.
const CursorManager::Entry* CursorManager::Find(std::string_view name) const {
    const std::unique_ptr<Entry>* found = cursors_.Find(std::string(name));
    return found != nullptr ? found->get() : nullptr;
}

void CursorManager::ReleaseHardwareCursors() {
    // The window lets go of the cursor before it is disposed, so it is not left showing a
    // destroyed one. A second call finds nothing to release.
    if (shown_ != nullptr && window_ != nullptr) window_->ShowCursor(nullptr);
    shown_ = nullptr;
    for (const auto& [name, entry] : cursors_)
        for (std::unique_ptr<CursorApi>& cursor : entry->HardwareCursors)
            if (cursor != nullptr) {
                cursor->Dispose();
                cursor.reset();
            }
}

void CursorManager::CreateHardwareCursors() {
    if (softwareOnly_) return;
    ReleaseHardwareCursors();
    // Read once, so that all cursors of this pass and doubleSizeUsed_ agree on the same value.
    const bool doubleSize = settings_->CursorDouble;
    for (const auto& [name, entry] : cursors_) {
        const Int2Pair padded(entry->PaddedWidth, entry->PaddedHeight);
        // Cursors that are too large keep null hardware entries, which is what makes Render draw
        // them.
        if (entry->Count > 0 && (padded.X > MaxHardwareCursorEdge || padded.Y > MaxHardwareCursorEdge)) {
            WriteLogLine(LogChannel, fmt::format("The cursor '{}' spans {} x {} pixels; it is drawn in software.",
                                                 entry->Name, padded.X, padded.Y));
            continue;
        }
        for (int32_t i = 0; i < entry->Count; ++i) {
            const SpriteFrame& sprite = *entry->Sprites[static_cast<std::size_t>(i)];
            const IntRect& rect = sprite.Bounds();
            // Where the frame sits inside the padded image. With bounds from (-14, -15), a second
            // frame of 16 x 16 at (-10, -11) gets lead (4, 4). All frames share one image size and
            // hotspot, so the animation does not jump.
            Int2Pair lead =
                Int2Pair(SaturatingCast<int32_t>(sprite.Offset().X), SaturatingCast<int32_t>(sprite.Offset().Y)) -
                entry->BoundsOrigin;
            // Starts zeroed, so whatever the frame does not cover stays fully transparent.
            std::vector<uint8_t> pixels(static_cast<std::size_t>(padded.X) * static_cast<std::size_t>(padded.Y) * 4);
            Sheet& sheet = *sprite.GetSheet();
            if (rect.Width > 0 && rect.Height > 0 && lead.X >= 0 && int64_t{lead.X} + rect.Width <= padded.X) {
                // Called before Data on each pass, because an earlier run of this method ended by
                // releasing the buffer.
                sheet.GetData();
                std::span<const uint8_t> source = sheet.Data();
                const int32_t sheetWidth = sheet.Size().X;
                for (int32_t y = 0; y < rect.Height; ++y) {
                    // The width was checked once for all rows; the height is checked row by row,
                    // and rows outside the image are left out.
                    if (lead.Y + y < 0 || lead.Y + y >= padded.Y) continue;
                    const std::size_t from =
                        (static_cast<std::size_t>(rect.Y + y) * static_cast<std::size_t>(sheetWidth) +
                         static_cast<std::size_t>(rect.X)) *
                        4;
                    const std::size_t to = (static_cast<std::size_t>(lead.Y + y) * static_cast<std::size_t>(padded.X) +
                                            static_cast<std::size_t>(lead.X)) *
                                           4;
                    std::memcpy(pixels.data() + to, source.data() + from, static_cast<std::size_t>(rect.Width) * 4);
                }
            }
            // The negated origin is the hotspot inside the image: bounds from (-14, -15) put it at
            // (14, 15).
            std::unique_ptr<CursorApi> cursor = window_->MakeCursor(pixels, padded, -entry->BoundsOrigin, doubleSize);
            if (cursor == nullptr) {
                std::string line =
                    fmt::format("The platform made no hardware cursor for '{}'; it is drawn in software.", entry->Name);
                WriteLogLine(LogChannel, line);
                // A detail of the start-up for the console: without a
                // display every cursor of the set is refused, a line each.
                if (ConsoleDetailsShown()) std::fprintf(stdout, "%s\n", line.c_str());
            }
            entry->HardwareCursors[static_cast<std::size_t>(i)] = std::move(cursor);
        }
    }
    sheetBuilder_->Current()->ReleaseBuffer();
    // Tick compares the setting with this value to notice that the cursors have to be made again.
    doubleSizeUsed_ = doubleSize;
}

// Naming the current cursor again does nothing. No name and an unknown name both leave no cursor
// selected.
void CursorManager::SetCursor(std::optional<std::string_view> name) {
    if (current_ != nullptr && name.has_value() && *name == current_->Name) return;
    if (!name.has_value()) {
        current_ = nullptr;
    } else {
        const std::unique_ptr<Entry>* found = cursors_.Find(std::string(*name));
        current_ = found != nullptr ? found->get() : nullptr;
    }
    Update();
}

void CursorManager::Update() {
    CursorApi* show = nullptr;
    if (current_ != nullptr) {
        // The frame number carries over from the previous cursor and may be too large for this
        // one: 5 becomes 2 for a cursor of three frames.
        frame_ = Remainder(frame_, current_->Count);
        CursorApi* hardware = current_->HardwareCursors[static_cast<std::size_t>(frame_)].get();
        // While the pointer is locked the platform cursor is hidden, and Render draws the sprite
        // at the locked position.
        if (hardware != nullptr && !locked_) show = hardware;
    }
    // Remembered so that ReleaseHardwareCursors knows whether the window still has one of these
    // cursors.
    shown_ = show;
    if (window_ != nullptr) window_->ShowCursor(show);
}

void CursorManager::Tick() {
    if (settings_->CursorDouble != doubleSizeUsed_) {
        CreateHardwareCursors();
        // Making the cursors again took the shown one off the window, so the new one has to be put
        // up.
        Update();
    }
    if (current_ != nullptr && current_->Count > 1) {
        ticks_ += 1;
        if (ticks_ >= 3) {
            frame_ += 1;
            // Taking off 2 rather than 3 leaves 1: counted from 0, the first change comes after
            // three ticks and the following ones after every two.
            ticks_ -= 2;
            Update();
        }
    }
}

void CursorManager::Render(QuadBatchRenderer& renderer, Int2Pair pointerPosition) {
    if (current_ == nullptr) return;
    const int32_t index = Remainder(frame_, current_->Count);
    // The platform already shows this frame, and drawing it as well would give two cursors.
    if (!locked_ && current_->HardwareCursors[static_cast<std::size_t>(index)] != nullptr) return;
    Int2Pair at = locked_ ? lockedPosition_ : pointerPosition;
    // Dividing by the window scale cancels the renderer's own scaling. With doubling on, a native
    // scale of 2 and a window scale of 2, the result is 2 x 2 / 2 = 2.
    float scale = (settings_->CursorDouble ? 2.0f : 1.0f) * (renderer.NativeWindowScale() > 1.5f ? 2.0f : 1.0f) /
                  renderer.WindowScale();
    renderer.ScreenSpriteDrawer().DrawSprite(*current_->Sprites[static_cast<std::size_t>(index)],
                                             Float3Vector(static_cast<float>(at.X), static_cast<float>(at.Y), 0.0f),
                                             scale, 0.0f);
}

void CursorManager::Lock(Int2Pair pointerPosition) {
    lockedPosition_ = pointerPosition;
    if (window_ != nullptr) window_->LockPointer(true);
    // Set before Update, which reads it to take the hardware cursor away.
    locked_ = true;
    Update();
}

void CursorManager::Unlock() {
    if (window_ != nullptr) window_->LockPointer(false);
    locked_ = false;
    Update();
}

void CursorManager::Dispose() {
    // Comes before the list is cleared, since it reaches the platform cursors through the entries.
    ReleaseHardwareCursors();
    // Points into an entry that the next line destroys. Afterwards Render draws nothing and Find
    // returns null.
    current_ = nullptr;
    cursors_.Clear();
    sheetBuilder_->Dispose();
}

} // namespace Veltor
