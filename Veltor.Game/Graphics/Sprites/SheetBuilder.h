#pragma once

// Packs rectangles of pixels into a run of sheets of one kind, shelf by
// shelf: a rectangle goes at the end of the current row when it fits, else
// it starts a new row below the tallest rectangle of the last one; rows are
// never revisited. When a sheet is full, an indexed builder goes on in the
// next channel of the same sheet (0 to 3) and then, like a full-colour
// builder, starts a new sheet, to which the full sheet hands its buffer.
// `margin` pixels stay free before each rectangle and each row.

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Veltor {

class ImageFrame;
class RawImage;
class Sheet;

class SheetBuilder {
public:
    using SheetSource = std::function<std::shared_ptr<Sheet>()>;
    // Called when a sheet is full and the next one takes over; by default
    // the full sheet hands its buffer over (uploading it when a renderer
    // exists). Builders filled off the render thread defer that upload.
    using FullSheetHandler = std::function<void(const std::shared_ptr<Sheet>& full, Sheet& next)>;

    // NullReferenceError when the source gives no sheet.
    SheetBuilder(int32_t kind, SheetSource allocateSheet, int32_t margin);
    // Square sheets of the given edge.
    static std::unique_ptr<SheetBuilder> CreateWithSize(int32_t kind, int32_t edge, int32_t margin);
    SheetBuilder(const SheetBuilder&) = delete;
    SheetBuilder& operator=(const SheetBuilder&) = delete;

    // The sheet kind for an image frame's pixel type: 1 for 0, 4 for 1 to 4;
    // ArgumentError naming any other.
    static int32_t KindForFrameType(int32_t frameType);

    SpriteFrame Allocate(Int2Pair size, float scale);
    // ArgumentError for a rectangle that no sheet can hold (wider or taller
    // than the sheet minus the margin, or negative).
    SpriteFrame Allocate(Int2Pair size, Float3Vector offset, float depthRamp, float scale);

    // The image's pixels (Indexed8, Rgba32 or Rgb24) premultiplied into a
    // new frame.
    SpriteFrame AddImage(const RawImage& image, float scale);
    // The image's pixels into the sprite's place (GraphicsUtil::CopyPixels).
    static void CopyPixels(const SpriteFrame& sprite, const RawImage& image);
    // Pixel data of the frame type (one byte per pixel for a single-channel
    // frame; formats 1-4 for full colour, premultiplied unless `premultiplied`
    // says it already is). An empty size reserves nothing and gives a frame
    // with empty bounds on the current sheet.
    SpriteFrame AddPixels(std::span<const uint8_t> data, int32_t pixelType, Int2Pair size, Float3Vector offset,
                          bool premultiplied, float depthRamp);
    SpriteFrame AddPixels(std::span<const uint8_t> data, int32_t pixelType, Int2Pair size, bool premultiplied);
    // A decoded frame's pixels at its offset (z 0); a non-zero option says
    // they are premultiplied already.
    SpriteFrame AddFrame(const ImageFrame& frame, uint8_t option);

    // kind + channel when that is below 4, else none.
    std::optional<uint8_t> NextChannel(uint8_t channel) const;

    const std::vector<std::shared_ptr<Sheet>>& Sheets() const noexcept { return sheets_; }
    const std::shared_ptr<Sheet>& Current() const noexcept { return current_; }
    void SetCurrent(std::shared_ptr<Sheet> sheet) { current_ = std::move(sheet); }
    // An empty handler restores the default.
    void SetFullSheetHandler(FullSheetHandler handler) { fullSheetHandler_ = std::move(handler); }
    uint8_t Channel() const noexcept { return channel_; }
    void SetChannel(uint8_t channel) noexcept { channel_ = channel; }
    int32_t Kind() const noexcept { return kind_; }
    int32_t Margin() const noexcept { return margin_; }
    Int2Pair Cursor() const noexcept { return cursor_; }
    int32_t RowHeight() const noexcept { return rowHeight_; }

    // Disposes every sheet, in order, and forgets them.
    void Dispose();

private:
    std::shared_ptr<Sheet> NewSheet();
    uint8_t FirstChannel() const noexcept { return kind_ == 1 ? 0 : SpriteFrame::FullColourChannel; }

    std::vector<std::shared_ptr<Sheet>> sheets_;
    SheetSource allocateSheet_;
    FullSheetHandler fullSheetHandler_;
    std::shared_ptr<Sheet> current_;
    int32_t kind_;
    int32_t margin_;
    int32_t rowHeight_ = 0;
    Int2Pair cursor_;
    uint8_t channel_;
};

} // namespace Veltor
