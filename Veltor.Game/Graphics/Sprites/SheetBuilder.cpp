/*
 * Turns images and decoded pixel data into frames on shared sheets. Adding pixels first reserves a
 * place through Allocate, which moves the cursor and may switch channel or sheet, then copies the
 * pixels through GraphicsUtil and marks the current sheet dirty. Cursor, row height, channel and
 * current sheet carry over between calls, so the order of calls decides the placement.
 */
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"

#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

SheetBuilder::SheetBuilder(int32_t kind, SheetSource allocateSheet, int32_t margin)
    : allocateSheet_(std::move(allocateSheet)), kind_(kind), margin_(margin), channel_(0) {
    channel_ = FirstChannel();
    // Taken at once, so that the first Allocate already has a sheet whose size it can read.
    current_ = NewSheet();
    sheets_.push_back(current_);
}

std::unique_ptr<SheetBuilder> SheetBuilder::CreateWithSize(int32_t kind, int32_t edge, int32_t margin) {
    // The source keeps kind and edge by value because it is called again for later sheets, after
    // this function has returned.
    return std::make_unique<SheetBuilder>(
        kind, [kind, edge] { return Sheet::CreateSquare(kind, edge); }, margin);
}

int32_t SheetBuilder::KindForFrameType(int32_t frameType) {
    if (frameType == 0) return Sheet::IndexedKind;
    if (frameType >= 1 && frameType <= 4) return Sheet::FullColourKind;
    throw ArgumentError(fmt::format("There is no sheet kind for the frame type {}.", frameType), "frameType");
}

std::shared_ptr<Sheet> SheetBuilder::NewSheet() {
    if (!allocateSheet_) throw NullReferenceError("The sheet builder has no source of sheets.");
    std::shared_ptr<Sheet> sheet = allocateSheet_();
    if (sheet == nullptr) throw NullReferenceError("The sheet builder's source gave no sheet.");
    return sheet;
}

SpriteFrame SheetBuilder::Allocate(Int2Pair size, float scale) {
    return Allocate(size, Float3Vector::Zero, 0.0f, scale);
}

SpriteFrame SheetBuilder::Allocate(Int2Pair size, Float3Vector offset, float depthRamp, float scale) {
    Int2Pair sheetSize = current_->Size();
    // A rectangle that passes fits an empty page of this size, so the switch of channel or sheet
    // below needs no second test. The 64-bit sums keep a size near the int32_t limit from
    // overflowing past the check.
    if (size.X < 0 || size.Y < 0 || int64_t{size.X} + margin_ > sheetSize.X || int64_t{size.Y} + margin_ > sheetSize.Y)
        throw ArgumentError(fmt::format("A rectangle of {} x {} does not fit a sheet of {} x {} with margin {}.",
                                        size.X, size.Y, sheetSize.X, sheetSize.Y, margin_),
                            "size");
    // With a sheet 256 wide, margin 1 and the cursor at 200, a width of 55 ends exactly at 256 and
    // stays in the row. A width of 60 needs 261 and starts a new row; if the old row began at 0
    // and was 40 tall, the new one begins at 41.
    if (sheetSize.X < cursor_.X + size.X + margin_) {
        cursor_ = Int2Pair(0, cursor_.Y + rowHeight_ + margin_);
        rowHeight_ = size.Y;
    } else {
        rowHeight_ = std::max(rowHeight_, size.Y);
    }
    if (sheetSize.Y < size.Y + cursor_.Y + margin_) {
        std::optional<uint8_t> next = kind_ == 1 ? NextChannel(channel_) : std::nullopt;
        if (next.has_value()) {
            // Restarting at the top of the same sheet overwrites nothing, because each channel is
            // a separate byte of the pixel.
            channel_ = *next;
        } else {
            std::shared_ptr<Sheet> sheet = NewSheet();
            // Runs while current_ is still the full sheet; the replacement must come after it.
            if (fullSheetHandler_)
                fullSheetHandler_(current_, *sheet);
            else
                current_->HandOverBuffer(*sheet);
            current_ = std::move(sheet);
            sheets_.push_back(current_);
            channel_ = FirstChannel();
        }
        rowHeight_ = size.Y;
        cursor_ = Int2Pair::Zero;
    }
    // The cursor excludes the leading margin, which is added here. With margin 1 a first frame 10
    // wide starts at 1, the cursor moves to 11 and the next frame starts at 12, leaving column 11
    // free.
    SpriteFrame frame(current_, Int2Pair(margin_ + cursor_.X, margin_ + cursor_.Y), size, offset, channel_,
                      SpriteFrame::DefaultBlendMode, depthRamp, scale);
    cursor_.X += size.X + margin_;
    return frame;
}

SpriteFrame SheetBuilder::AddImage(const RawImage& image, float scale) {
    SpriteFrame frame = Allocate(Int2Pair(image.Width(), image.Height()), scale);
    GraphicsUtil::CopyPixels(frame, image);
    // Allocate may have changed sheets, so current_ is read only now, when it is the sheet that
    // holds the frame.
    current_->MarkDirty();
    return frame;
}

void SheetBuilder::CopyPixels(const SpriteFrame& sprite, const RawImage& image) {
    GraphicsUtil::CopyPixels(sprite, image);
}

SpriteFrame SheetBuilder::AddPixels(std::span<const uint8_t> data, int32_t pixelType, Int2Pair size,
                                    Float3Vector offset, bool premultiplied, float depthRamp) {
    if (size.X == 0 || size.Y == 0)
        return SpriteFrame(current_, Int2Pair::Zero, Int2Pair::Zero, offset, channel_, SpriteFrame::DefaultBlendMode,
                           0.0f, 1.0f);
    SpriteFrame frame = Allocate(size, offset, depthRamp, 1.0f);
    GraphicsUtil::CopyIntoSprite(frame, data, pixelType, premultiplied);
    current_->MarkDirty();
    return frame;
}

SpriteFrame SheetBuilder::AddPixels(std::span<const uint8_t> data, int32_t pixelType, Int2Pair size,
                                    bool premultiplied) {
    return AddPixels(data, pixelType, size, Float3Vector::Zero, premultiplied, 0.0f);
}

SpriteFrame SheetBuilder::AddFrame(const ImageFrame& frame, uint8_t option) {
    Float2Vector offset = frame.Offset();
    return AddPixels(frame.Data(), frame.PixelType(), frame.Size(), Float3Vector(offset.X, offset.Y, 0.0f), option != 0,
                     0.0f);
}

std::optional<uint8_t> SheetBuilder::NextChannel(uint8_t channel) const {
    // For kind 1 the channels run 0, 1, 2, 3, and 1 + 3 = 4 ends the sheet.
    int32_t next = kind_ + channel;
    if (next < 4) return static_cast<uint8_t>(next);
    return std::nullopt;
}

void SheetBuilder::Dispose() {
    for (const std::shared_ptr<Sheet>& sheet : sheets_) sheet->Dispose();
    sheets_.clear();
}

} // namespace Veltor
