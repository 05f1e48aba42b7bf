/*
 * Keeps a sheet's pixels in a byte buffer, in a texture or in both, and moves them between the
 * two. GetData makes the buffer or reads it back from the texture, MarkDirty notes that it
 * changed, and CommitData creates the texture when needed and uploads a changed buffer.
 * ReleaseBuffer lets the buffer go with the next upload, which happens at once if a renderer is
 * current and otherwise waits for CommitData. HandOverBuffer does the same but passes the bytes on
 * to another sheet.
 */
#include "Veltor.Game/Graphics/Sprites/Sheet.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/Palettes/PaletteView.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor {

namespace {

// Four bytes per pixel, a negative edge counting as 0: 256 by 256 gives 262144. The edges are
// converted first so that the product is not computed in int32_t.
std::size_t BufferSize(Int2Pair size) {
    return static_cast<std::size_t>(std::max(size.X, 0)) * static_cast<std::size_t>(std::max(size.Y, 0)) * 4;
}

} // namespace

Sheet::Sheet(int32_t kind, Int2Pair size) : size_(size), kind_(kind) {}

Sheet::Sheet(int32_t kind, std::shared_ptr<TextureApi> texture) : texture_(std::move(texture)), kind_(kind) {
    if (texture_ == nullptr) throw NullReferenceError("A sheet over a texture needs the texture.");
    size_ = texture_->Size();
}

Sheet::Sheet(int32_t kind, Stream& imageStream) : kind_(FullColourKind) {
    RawImage image(imageStream, *ImageDecodeLimits::SheetImages());
    size_ = Int2Pair(image.Width(), image.Height());
    data_.assign(BufferSize(size_), 0);
    hasData_ = true;
    // The frame only borrows this sheet for the copy.
    std::shared_ptr<Sheet> self(std::shared_ptr<Sheet>(), this);
    // self is built on an empty pointer and owns nothing, so its end does not delete the sheet
    // under construction. No copy of it may be used after the sheet is gone.
    GraphicsUtil::CopyPixels(SpriteFrame::CreateDefaultOffset(self, Int2Pair::Zero, size_, 0, 1.0f), image);
    // The pixels were copied in as full colour; the requested kind applies only from here on.
    kind_ = kind;
    ReleaseBuffer();
}

Sheet::~Sheet() = default;

std::shared_ptr<Sheet> Sheet::CreateSquare(int32_t kind, int32_t edge) {
    return std::make_shared<Sheet>(kind, Int2Pair(edge, edge));
}

const std::shared_ptr<TextureApi>& Sheet::CommitData() {
    if (texture_ == nullptr) {
        QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
        if (renderer == nullptr) throw NullReferenceError("A sheet's texture needs a renderer to make it.");
        texture_ = renderer->Context().CreateTexture();
        if (texture_ == nullptr) throw NullReferenceError("The graphics context made no texture.");
        // A new texture holds none of the pixels, so the buffer must go up even if it was
        // unchanged.
        dirty_ = true;
    }
    if (hasData_ && dirty_) {
        texture_->SetData(data_, size_.X, size_.Y);
        dirty_ = false;
        if (releaseAfterUpload_) {
            data_ = {};
            hasData_ = false;
        }
    }
    return texture_;
}

void Sheet::GetData() {
    if (hasData_) return;
    if (texture_ != nullptr) {
        data_ = texture_->GetData();
        // Whatever the texture returned, the buffer ends up at the sheet's exact size, with zeros
        // added if it was short.
        data_.resize(BufferSize(size_));
    } else {
        data_.assign(BufferSize(size_), 0);
    }
    hasData_ = true;
    // A buffer fetched anew survives later uploads until its release is asked for again.
    releaseAfterUpload_ = false;
}

std::span<uint8_t> Sheet::Data() {
    GetData();
    return data_;
}

void Sheet::MarkDirty() {
    if (!IsWritable())
        throw InvalidOperationError("The sheet's pixel buffer was released; it can no longer be written.");
    dirty_ = true;
}

void Sheet::ReleaseBuffer() {
    if (!IsWritable()) return;
    // CommitData drops the buffer only as part of an upload, so an unchanged sheet must be marked
    // too or it would keep its bytes.
    dirty_ = true;
    releaseAfterUpload_ = true;
    if (QuadBatchRenderer::Current() != nullptr) CommitData();
}

bool Sheet::HandOverBuffer(Sheet& next) {
    // The bytes are reused without resizing, hence the equal sizes.
    if (next.size_ != size_) throw ArgumentError("The next sheet must have the same size.", "next");
    bool hadBuffer = hasData_;
    // Without a buffer there is nothing to pass on, and without a renderer the bytes are still
    // needed for a later upload.
    if (!hadBuffer || QuadBatchRenderer::Current() == nullptr) {
        ReleaseBuffer();
        return false;
    }
    // Upload now, as ReleaseBuffer would, but keep the bytes for the next sheet.
    dirty_ = true;
    releaseAfterUpload_ = false;
    CommitData();
    std::vector<uint8_t> buffer = std::move(data_);
    data_ = {};
    hasData_ = false;
    releaseAfterUpload_ = true;
    // A next sheet that already has pixels keeps them, and this buffer is discarded. The result is
    // true only when the buffer was taken over.
    if (next.hasData_ || next.texture_ != nullptr) return false;
    // The next sheet must start blank, as it would with a buffer made by GetData.
    std::fill(buffer.begin(), buffer.end(), uint8_t{0});
    next.data_ = std::move(buffer);
    next.hasData_ = true;
    return true;
}

RawImage Sheet::AsImage() {
    if (kind_ != FullColourKind) throw InvalidOperationError("Only a full-colour sheet can be shown as an image.");
    std::span<uint8_t> pixels = Data();
    return RawImage(std::vector<uint8_t>(pixels.begin(), pixels.end()), RawImageFormat::Bgra32, size_.X, size_.Y);
}

RawImage Sheet::AsIndexedImage(int32_t channel, const PaletteView& palette) {
    if (kind_ != IndexedKind) throw InvalidOperationError("Only an indexed sheet can be shown as an indexed image.");
    if (channel < 0 || channel > 3) throw IndexOutOfRangeError("An indexed sheet has the channels 0 to 3.");
    std::span<uint8_t> pixels = Data();
    std::vector<uint8_t> indices(pixels.size() / 4);
    int32_t byte = GraphicsUtil::channelByteOffsets[static_cast<std::size_t>(channel)];
    // Each channel holds an image of its own, so one byte in four is taken: with a byte offset of
    // 2, pixel 5 comes from byte 22.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = pixels[4 * i + static_cast<std::size_t>(byte)];
    std::vector<ArgbColor> colours(PaletteView::ColourCount);
    for (int32_t i = 0; i < PaletteView::ColourCount; ++i) colours[i] = ArgbColor(palette.ColourAt(i));
    return RawImage(std::move(indices), RawImageFormat::Indexed8, size_.X, size_.Y, std::move(colours));
}

void Sheet::Dispose() {
    if (texture_ != nullptr) texture_->Dispose();
}

} // namespace Veltor
