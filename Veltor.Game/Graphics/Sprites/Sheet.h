#pragma once

// One texture atlas page: a pixel buffer in main memory while it is being
// filled (width x height pixels of four bytes, rows top to bottom; a
// full-colour pixel is a premultiplied ARGB word, so its bytes are B, G, R,
// A) and the platform texture it is uploaded into.
//
// Kind 1 sheets are indexed: each of the four bytes of a pixel is a layer of
// palette indices of its own. Kind 4 sheets hold full-colour pixels.
//
// A sheet moves from buffered (data only) to uploaded (texture and data) on
// its first CommitData, and to released (texture only) after ReleaseBuffer
// and the next upload. Reading the data of a released sheet downloads it
// again. Textures are made through the current renderer's graphics context.

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Veltor {

class PaletteView;
class RawImage;
class Stream;
class TextureApi;

class Sheet {
public:
    static constexpr int32_t IndexedKind = 1;
    static constexpr int32_t FullColourKind = 4;

    // No buffer and no texture yet.
    Sheet(int32_t kind, Int2Pair size);
    // Wraps an existing texture (a render target's); the size is the texture's.
    // NullReferenceError for a null texture.
    Sheet(int32_t kind, std::shared_ptr<TextureApi> texture);
    // Decodes a PNG image under the sheet image limits (their FormatError
    // otherwise) into a buffer of the image's size, then releases the buffer
    // (uploading it when a renderer exists).
    Sheet(int32_t kind, Stream& imageStream);
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    static std::shared_ptr<Sheet> CreateSquare(int32_t kind, int32_t edge);

    Int2Pair Size() const noexcept { return size_; }
    int32_t Kind() const noexcept { return kind_; }
    bool HasTexture() const noexcept { return texture_ != nullptr; }
    bool HasBuffer() const noexcept { return hasData_; }
    bool IsDirty() const noexcept { return dirty_; }
    bool ReleasesAfterUpload() const noexcept { return releaseAfterUpload_; }

    // Creates the texture on first use (NullReferenceError without a current
    // renderer), uploads pending changes and, when asked to, drops the buffer.
    const std::shared_ptr<TextureApi>& CommitData();
    // Makes sure the buffer exists (downloading it from the texture, or
    // zeroed) and wants it kept from now on.
    void GetData();
    std::span<uint8_t> Data();
    // The buffer exists or no texture does.
    bool IsWritable() const noexcept { return hasData_ || texture_ == nullptr; }
    // InvalidOperationError when the buffer was released.
    void MarkDirty();
    // Uploads now (when a renderer exists) and drops the buffer after it.
    void ReleaseBuffer();
    // Releases this sheet's buffer and gives it, zeroed, to the next sheet of
    // the same size (ArgumentError "next" otherwise) when a renderer exists
    // and the next sheet has neither buffer nor texture.
    bool HandOverBuffer(Sheet& next);

    // Kind 4 only (InvalidOperationError otherwise): the pixels as a Bgra32 image.
    RawImage AsImage();
    // Kind 1 only (InvalidOperationError otherwise): one channel's indices as
    // an indexed image with the palette's colours.
    RawImage AsIndexedImage(int32_t channel, const PaletteView& palette);

    void Dispose();

private:
    std::shared_ptr<TextureApi> texture_;
    std::vector<uint8_t> data_;
    bool hasData_ = false;
    bool dirty_ = false;
    bool releaseAfterUpload_ = false;
    Int2Pair size_;
    int32_t kind_ = FullColourKind;
};

} // namespace Veltor
